#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A value between minValue and maxValue (0..1 unless authored otherwise), set by dragging along the
// slider, its least value at the start of its direction. The fill rectangle stretches from that
// start to the value; the handle stands on it.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1 };

  void Author(Fields& f) override;

  Event<float> onValueChanged;
  Transform* fillRect = nullptr;
  Transform* handleRect = nullptr;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;

  float Value() const { return value_; }
  void SetValue(float value);  // tells the listeners when it changes
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  float Clamp(float value) const;
  void UpdateVisuals();
  void SetFromPointer(Vector2 position);
  float value_ = 0;
};

}  // namespace engine
