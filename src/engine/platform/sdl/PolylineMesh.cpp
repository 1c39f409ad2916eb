/*
 * Builds a thick line by laying a quad along each segment of non-zero length and then a triangle
 * fan at every point, all appended to the mesh. The pieces overlap at the joins.
 */
#include "engine/platform/sdl/PolylineMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

void AddDisc(Vector2 centre, float radius, int32_t segments, Mesh& mesh) {
  const auto first = static_cast<int32_t>(mesh.vertices.size());
  mesh.vertices.push_back({centre, {}});
  for (int32_t i = 0; i < segments; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    mesh.vertices.push_back({{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}, {}});
  }
  // The modulo joins the last rim vertex back to the first, closing the disc.
  for (int32_t i = 0; i < segments; ++i)
    mesh.indices.insert(mesh.indices.end(), {first, first + 1 + i, first + 1 + (i + 1) % segments});
}

}  // namespace

void PolylineMesh::Build(const std::vector<Vector2>& points, float thickness, Mesh& mesh) {
  // Written as a negation so that a NaN thickness is rejected too.
  if (points.size() < 2 || !(thickness > 0)) return;
  mesh.onlyQuads = false;
  const float radius = thickness / 2;
  // Enough sides that the discs look round at their drawn size.
  const auto segments = static_cast<int32_t>(std::clamp(radius, 8.0f, 48.0f));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], b = points[i + 1];
    const Vector2 along = b - a;
    const float length = along.Magnitude();
    // Repeated points have no direction to divide by; their discs are still added below.
    if (length <= 0) continue;
    // The direction turned a quarter left and scaled to the radius: along (3, 4) with thickness 10
    // gives (-4, 3).
    const Vector2 side{-along.y / length * radius, along.x / length * radius};
    mesh.AddQuad({a - side, {}}, {a + side, {}}, {b + side, {}}, {b - side, {}});
  }
  for (const Vector2& point : points) AddDisc(point, radius, segments, mesh);
}

}  // namespace engine::sdl
