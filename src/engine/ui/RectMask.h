#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of its subtree to its own rectangle (scroll viewports).
class RectMask : public Component {
 public:
  void Author(Fields&) override {}
};

}  // namespace engine
