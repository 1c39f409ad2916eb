#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A thick, round-joined line through a list of points in its own local space.
class PolylineRenderer : public Graphic {
 public:
  PolylineRenderer() { raycastTarget = false; }
  void Author(Fields& f) override;
  void Draw(DrawList& list, const Matrix4x4& world) const override;

  float thickness = 20;

  const std::vector<Vector2>& Points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  void AddPoint(Vector2 point);
  // The list must not be empty; an empty one is left alone (and logged).
  void RemoveLastPoint();
  // Removes points while more than one is left: the first always stays.
  void ClearPoints();
  // Replaces the last point; the list must not be empty (an empty one is left alone, and logged).
  void SetCurPoint(Vector2 point);

  // Set by every change; the renderer clears it when it has rebuilt the line.
  bool dirty = true;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
