/*
 * Turns pointer events into a pressed state, a tint and onClick. Each handler that changes the
 * state calls ShowState afterwards, while Click checks IsInteractable again at the moment of
 * release.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

TAVRO_COMPONENT(Button);

void Button::Author(Fields& f) {
  f("interactable", interactable_)("targetGraphic", targetGraphic)("pressedTint", pressedTint)("disabledTint",
                                                                                               disabledTint);
}

void Button::Awake() {
  // An authored target is kept; otherwise the graphic on the same object is tinted.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ShowState();
}

void Button::SetInteractable(bool value) {
  interactable_ = value;
  // Otherwise a button disabled during a press would look pressed when enabled again.
  if (!value) pressed_ = false;
  ShowState();
}

bool Button::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  // Starts at the button's own object, so a group there counts too.
  for (const SceneObject* o = &GameObject(); o; o = o->Parent())
    if (const auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
  return true;
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = IsInteractable();
  ShowState();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ShowState();
}

void Button::OnPointerExit(const PointerEventData&) {
  pressed_ = false;
  ShowState();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::ShowState() {
  if (!targetGraphic) return;
  // Disabled wins over pressed; a forbidding group does not change the tint.
  targetGraphic->stateTint = !interactable_ ? disabledTint : pressed_ ? pressedTint : Color::White();
}

}  // namespace engine
