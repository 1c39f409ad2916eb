/*
 * Appends quads to a mesh as four corner vertices and two triangles sharing the diagonal from
 * bottom-left to top-right.
 */
#include "engine/platform/sdl/Mesh.h"

namespace engine::sdl {

void Mesh::AddQuad(Vertex bottomLeft, Vertex topLeft, Vertex topRight, Vertex bottomRight) {
  const auto first = static_cast<int32_t>(vertices.size());
  vertices.insert(vertices.end(), {bottomLeft, topLeft, topRight, bottomRight});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace engine::sdl
