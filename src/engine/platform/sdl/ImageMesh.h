#pragma once
#include <optional>

#include "engine/graphics/DrawList.h"
#include "engine/math/Vector2.h"
#include "engine/platform/sdl/Mesh.h"

namespace engine::sdl {

// The triangles of an image in its own rectangle (local space, y up): stretched, nine-sliced or
// partly filled. A sprite pixel is one canvas unit, so slice borders keep their size when the
// rectangle stretches (they shrink evenly when the rectangle is smaller than the two borders).
class ImageMesh {
 public:
  using Shape = DrawList::ImageShape;

  // spriteSize in pixels; none for a plain colour.
  static void Build(const Shape& shape, std::optional<Vector2> spriteSize, Mesh& mesh);

 private:
  static void BuildSimple(Vector2 lo, Vector2 hi, Mesh& mesh);
  static void BuildSliced(const Shape& shape, Vector2 spriteSize, Mesh& mesh);
  static void BuildLinearFill(const Shape& shape, Vector2 lo, Vector2 hi, Mesh& mesh);
  static void BuildRadialFill(const Shape& shape, Vector2 lo, Vector2 hi, Mesh& mesh);
};

}  // namespace engine::sdl
