#pragma once
#include "engine/core/Component.h"

namespace engine {

// The room that one child of a StackLayout keeps before and after itself along the stack, on top of
// the stack's spacing; it goes with the child when the child is hidden.
class StackGap : public Component {
 public:
  void Author(Fields& f) override;

  float before = 0;
  float after = 0;
};

}  // namespace engine
