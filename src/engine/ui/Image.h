#pragma once
#include "engine/assets/Sprite.h"
#include "engine/core/FieldRule.h"
#include "engine/graphics/DrawList.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The values an image's type and fill method may take in a template; another value is logged and the
// field keeps its value.
constexpr EnumRange FieldRange(DrawList::ImageShape::Type) { return {0, 2, "an image type"}; }
constexpr EnumRange FieldRange(DrawList::ImageShape::FillMethod) { return {0, 2, "a fill method"}; }

// A sprite (or a plain colour when it has none), stretched over the rectangle, drawn as nine slices
// for stretchable frames, or partly filled.
class Image : public Graphic {
 public:
  using ImageType = DrawList::ImageShape::Type;
  using FillMethod = DrawList::ImageShape::FillMethod;

  void Author(Fields& f) override;
  void Draw(DrawList& list, const Matrix4x4& world) const override;

  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin =
      0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Slice borders in sprite pixels: left, bottom, right, top.
  float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // kept within 0..1
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
