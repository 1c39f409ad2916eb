#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/platform/sdl/Mesh.h"

namespace engine::sdl {

// A thick line through points: a band along every segment and a disc at every point, which gives
// round joins and round ends. Fewer than two points draw nothing.
class PolylineMesh {
 public:
  static void Build(const std::vector<Vector2>& points, float thickness, Mesh& mesh);
};

}  // namespace engine::sdl
