#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A pressable area: a press and release on it clicks it, while it is interactable.
// The target graphic is tinted to show the pressed and disabled states.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler {
 public:
  void Author(Fields& f) override;

  Event<> onClick;
  Graphic* targetGraphic = nullptr;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Whether a click would be taken now: interactable, active, and no enclosing group forbids it.
  bool IsInteractable() const;
  void Click();  // as if pressed and released

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  void ShowState();
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
