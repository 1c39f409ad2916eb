#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::sdl {

// Triangles to draw: positions in the space the builder was given, texture coordinates with v
// running down the picture (as textures store it).
struct Mesh {
  struct Vertex {
    Vector2 position;
    Vector2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<int32_t> indices;
  // Every four vertices are an axis-aligned quad from AddQuad: renderers may copy them as rectangles.
  bool onlyQuads = true;

  void Clear() {
    vertices.clear();
    indices.clear();
    onlyQuads = true;
  }
  void AddQuad(Vertex bottomLeft, Vertex topLeft, Vertex topRight, Vertex bottomRight);
  bool Empty() const { return indices.empty(); }
};

}  // namespace engine::sdl
