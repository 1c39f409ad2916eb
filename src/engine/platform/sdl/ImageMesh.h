#pragma once
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/platform/sdl/Mesh.h"
#include "engine/ui/Image.h"

namespace engine::sdl {

// The triangles of an image in its own rectangle (local space, y up): stretched, nine-sliced or
// partly filled. A sprite pixel is one canvas unit, so slice borders keep their size when the
// rectangle stretches (they shrink evenly when the rectangle is smaller than the two borders).
class ImageMesh {
 public:
  struct Shape {
    Vector2 rectMin, rectMax, pivot{0.5f, 0.5f};
    std::optional<Vector2> spriteSize;  // pixels; none for a plain colour
    Image::ImageType type = Image::ImageType::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
  };

  static Shape ShapeOf(const Image& image, std::optional<Vector2> spriteSize);
  static void Build(const Shape& shape, Mesh& mesh);

 private:
  static void BuildSimple(Vector2 lo, Vector2 hi, Mesh& mesh);
  static void BuildSliced(const Shape& shape, Mesh& mesh);
  static void BuildLinearFill(const Shape& shape, Vector2 lo, Vector2 hi, Mesh& mesh);
  static void BuildRadialFill(const Shape& shape, Vector2 lo, Vector2 hi, Mesh& mesh);
};

}  // namespace engine::sdl
