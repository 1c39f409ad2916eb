#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Moves a content rectangle inside a viewport by dragging, with inertia, and by the mouse wheel.
// Normalized positions run from 0 (left, bottom) to 1 (right, top) over the part of the content that
// does not fit.
class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  void Author(Fields& f) override;

  Transform* content = nullptr;
  Transform* viewport = nullptr;  // this object when none
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float wheelStep = 160;            // canvas units a wheel notch moves the content
  Event<Vector2> onValueChanged;

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({NormalizedPosition().x, value}); }
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, NormalizedPosition().y}); }
  Vector2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

 protected:
  void LateUpdate() override;
  // After inertia or the wheel has moved the content and before the limits are applied: content that
  // grows or shrinks at its edges as it moves (a pooled list) adjusts itself here, so that a fling or
  // a wheel turn is not stopped at an edge that only had not been filled yet.
  virtual void OnContentScrolled() {}

 private:
  struct Bounds {
    Vector2 min, max;
  };
  Transform& View() const { return viewport ? *viewport : GetTransform(); }
  Bounds ContentBounds() const;  // in the viewport's local space
  Bounds ViewBounds() const;
  Vector2 OverflowCorrection() const;  // how far the content must move to sit inside the limits
  void MoveContent(Vector2 delta);

  bool dragging_ = false;
  Vector2 velocity_;
  Vector2 lastPosition_;
};

}  // namespace engine
