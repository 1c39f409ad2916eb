/*
 * Moves a content rectangle behind a viewport in answer to drags, the wheel, inertia and direct
 * positioning. Bounds are measured in the viewport's space, and the moves go through MoveContent,
 * which also notifies listeners. A drag leaves a velocity behind; once it ends, LateUpdate glides
 * the content on and then pulls it back if it has left the view's edges.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace engine {

TAVRO_COMPONENT(ScrollView);

void ScrollView::Author(Fields& f) {
  f("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical);
  f("movementType", movementType)("inertia", inertia)("decelerationRate", decelerationRate)("wheelStep", wheelStep);
}

ScrollView::Bounds ScrollView::ContentBounds() const {
  if (!content) return {};
  const Transform& view = View();
  const auto corners = content->WorldCorners();
  // Starts inside out so the first corner replaces both ends; taking all four corners also covers
  // rotated content.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vector3& corner : corners) {
    const Vector3 local = view.InverseTransformPoint(corner);
    b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
    b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
  }
  return b;
}

ScrollView::Bounds ScrollView::ViewBounds() const { return {View().RectMin(), View().RectMax()}; }

Vector2 ScrollView::NormalizedPosition() const {
  const Bounds c = ContentBounds(), v = ViewBounds();
  auto axis = [](float cMin, float cMax, float vMin, float vMax) {
    const float slack = (cMax - cMin) - (vMax - vMin);
    // Content that fits has no range to divide by, so the answer is just 1 or 0.
    if (slack <= 0) return vMin > cMin ? 1.0f : 0.0f;
    // 0 is the left or bottom end, 1 the right or top. Content from -300 to 100 in a view from 0
    // to 100 has slack 300 and gives 300 / 300 = 1.
    return (vMin - cMin) / slack;
  };
  return {axis(c.min.x, c.max.x, v.min.x, v.max.x), axis(c.min.y, c.max.y, v.min.y, v.max.y)};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  if (!content) return;
  const Bounds c = ContentBounds(), v = ViewBounds();
  auto axis = [](float target, float cMin, float cMax, float vMin, float vMax) {
    const float slack = std::max(0.0f, (cMax - cMin) - (vMax - vMin));
    // Inverse of NormalizedPosition: with slack 300 and the view starting at 0, a target of 0.5
    // wants the content to start at -150.
    const float wantedMin = vMin - std::clamp(target, 0.0f, 1.0f) * slack;
    return wantedMin - cMin;
  };
  const Vector2 delta{axis(position.x, c.min.x, c.max.x, v.min.x, v.max.x),
                      axis(position.y, c.min.y, c.max.y, v.min.y, v.max.y)};
  MoveContent(delta);
  // Otherwise LateUpdate would glide away from the position just set.
  velocity_ = {};
}

Vector2 ScrollView::OverflowCorrection() const {
  const Bounds c = ContentBounds(), v = ViewBounds();
  auto axis = [](float cMin, float cMax, float vMin, float vMax) {
    if (cMax - cMin <= vMax - vMin) return vMax - cMax;  // short content rests at the top / right
    // A gap at the low edge: content starting at 10 in a view starting at 0 moves by -10.
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0.0f;
  };
  return {horizontal ? axis(c.min.x, c.max.x, v.min.x, v.max.x) : 0.0f,
          vertical ? axis(c.min.y, c.max.y, v.min.y, v.max.y) : 0.0f};
}

void ScrollView::MoveContent(Vector2 delta) {
  // A zero move returns before listeners are told.
  if (!content || (delta.x == 0 && delta.y == 0)) return;
  // delta is in the viewport's space; the content's parent is normally the viewport itself.
  const Vector3 worldFrom = View().TransformPoint({0, 0, 0});
  // Subtracting the transformed origin drops the viewport's translation but keeps its scale and
  // rotation.
  const Vector3 worldTo = View().TransformPoint({delta.x, delta.y, 0});
  content->SetPosition(content->Position() + (worldTo - worldFrom));
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
  dragging_ = true;
  velocity_ = {};
  lastPosition_ = View().InverseTransformPoint({data.position.x, data.position.y, 0}).XY();
}

void ScrollView::OnDrag(const PointerEventData& data) {
  if (!dragging_) return;
  const Vector2 now = View().InverseTransformPoint({data.position.x, data.position.y, 0}).XY();
  Vector2 delta = now - lastPosition_;
  lastPosition_ = now;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  MoveContent(delta);
  // Bounds are measured again after the move, so listeners may hear twice in one drag step.
  if (movementType == MovementType::Clamped) MoveContent(OverflowCorrection());
  const float dt = Time::UnscaledDeltaTime();
  // Units per second, from the pointer's movement before any clamping: 8 units in 0.016 s give
  // 500. A zero time step keeps the previous velocity.
  if (dt > 0) velocity_ = delta / dt;
}

// The velocity stays for LateUpdate to carry on.
void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::OnScroll(const PointerEventData& data) {
  if (!content || dragging_) return;
  // Turned away from the player, the wheel brings in what lies above: the content moves down.
  Vector2 delta{horizontal ? data.scrollDelta.x : 0.0f, vertical ? -data.scrollDelta.y : 0.0f};
  velocity_ = {};
  MoveContent(delta * wheelStep);
  OnContentScrolled();
  // Comes after OnContentScrolled, so the correction is based on the content as that call left it.
  if (movementType == MovementType::Clamped) MoveContent(OverflowCorrection());
}

void ScrollView::LateUpdate() {
  // While dragged, elastic content may be held past the edge without being pulled back.
  if (!content || dragging_) return;
  const float dt = Time::UnscaledDeltaTime();
  if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
    MoveContent(velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate: a rate of 0.25 leaves
    // half the speed after half a second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // The decay alone only approaches zero, so speeds under 1 are cut off.
    if (velocity_.Magnitude() < 1) velocity_ = {};
    OnContentScrolled();
  }
  if (movementType != MovementType::Unrestricted) {
    const Vector2 correction = OverflowCorrection();
    if (correction.x != 0 || correction.y != 0) {
      // Elastic content springs back over a short time; clamped content is put back at once.
      const float share = movementType == MovementType::Elastic ? std::min(1.0f, dt * 10.0f) : 1.0f;
      // For elastic content a 0.016 s frame closes 16% of the gap; from 0.1 s up, all of it.
      MoveContent(correction * share);
      velocity_ = {};
    }
  }
}

}  // namespace engine
