/*
 * Turns a press or drag into a value and shows that value through the anchors of two rectangles.
 * Pointer input passes through SetFromPointer to SetValue, which clamps, stores, redraws and then
 * notifies. Awake and SetValueWithoutNotify clamp and redraw too, but raise no event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

TAVRO_COMPONENT(Slider);

void Slider::Author(Fields& f) {
  f("value", value_)("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers);
  f("interactable", interactable)("fillRect", fillRect)("handleRect", handleRect)("direction", direction);
}

void Slider::Awake() {
  value_ = Clamp(value_);
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // std::clamp needs its low bound first, so the limits are sorted in case minValue is the larger.
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  // Dragging within one whole-number step ends here, so listeners hear only real changes.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero.
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::UpdateVisuals() {
  const bool fromRight = direction == Direction::RightToLeft;
  // Right to left, a normalized value of 0.25 gives t = 0.75, and the fill spans 0.75 to 1.
  const float t = fromRight ? 1 - NormalizedValue() : NormalizedValue();
  if (fillRect) {
    fillRect->SetAnchorMin({fromRight ? t : 0, fillRect->AnchorMin().y});
    fillRect->SetAnchorMax({fromRight ? 1 : t, fillRect->AnchorMax().y});
  }
  if (handleRect) {
    handleRect->SetAnchorMin({t, handleRect->AnchorMin().y});
    handleRect->SetAnchorMax({t, handleRect->AnchorMax().y});
  }
}

void Slider::SetFromPointer(Vector2 position) {
  if (!interactable) return;
  const Transform& t = GetTransform();
  const Vector3 local = t.InverseTransformPoint({position.x, position.y, 0});
  const float width = t.Size().x;
  if (width <= 0) return;
  const float fromLeft = std::clamp((local.x - t.RectMin().x) / width, 0.0f, 1.0f);
  const float normalized = direction == Direction::RightToLeft ? 1 - fromLeft : fromLeft;
  // With limits 0 to 10, a pointer a quarter of the way from the left gives 2.5, or 7.5 from right
  // to left.
  SetValue(minValue + (maxValue - minValue) * normalized);
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data.position); }
void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
