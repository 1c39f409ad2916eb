#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades a whole subtree and can make it let the pointer through.
class CanvasGroup : public Component {
 public:
  void Author(Fields& f) override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
