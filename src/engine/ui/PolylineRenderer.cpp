/*
 * Holds the points of a line and hands them to the draw list; the methods that edit points also
 * raise the dirty flag, while drawing reads the points directly and leaves the flag alone.
 */
#include "engine/ui/PolylineRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/DrawList.h"

namespace engine {

TAVRO_COMPONENT(PolylineRenderer);

void PolylineRenderer::Author(Fields& f) {
  Graphic::Author(f);
  f("thickness", thickness)("points", points_);
}

void PolylineRenderer::Draw(DrawList& list, const Matrix4x4& world) const {
  const Color drawn = DrawColor();
  // A single point, such as the one ClearPoints leaves, draws nothing.
  if (!(drawn.a > 0) || points_.size() < 2) return;
  list.AddPolyline(&GameObject(), world, points_, thickness, drawn);
}

void PolylineRenderer::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  dirty = true;
}

void PolylineRenderer::AddPoint(Vector2 point) {
  points_.push_back(point);
  dirty = true;
}

void PolylineRenderer::RemoveLastPoint() {
  if (points_.empty()) {
    Log::Error("RemoveLastPoint on a line without points");
    return;
  }
  points_.pop_back();
  dirty = true;
}

// Stopping at one point keeps RemoveLastPoint off its error path. With no points or one, nothing
// changes and dirty is not raised.
void PolylineRenderer::ClearPoints() {
  while (points_.size() > 1) RemoveLastPoint();
}

void PolylineRenderer::SetCurPoint(Vector2 point) {
  if (points_.empty()) {
    Log::Error("CurPoint set on a line without points");
    return;
  }
  points_.back() = point;
  dirty = true;
}

}  // namespace engine
