/*
 * Turns an image's settings and its transform's rectangle into one draw list request, built afresh
 * on each draw, so changed fields need no notification.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/SpriteInfo.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

namespace engine {

TAVRO_COMPONENT(Image);

void Image::Author(Fields& f) {
  Graphic::Author(f);
  f("sprite", sprite)("imageType", type)("fillMethod", fillMethod)("fillOrigin", fillOrigin);
  f("fillClockwise", fillClockwise)("fillAmount", fillAmount_)("preserveAspect", preserveAspect);
  f("sliceLeft", sliceLeft)("sliceBottom", sliceBottom)("sliceRight", sliceRight)("sliceTop", sliceTop);
  // The template writes the field directly, past SetFillAmount, so the range is enforced again
  // here: 1.5 becomes 1.
  fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(DrawList& list, const Matrix4x4& world) const {
  const Color drawn = DrawColor();
  // Negated so that a NaN alpha is skipped along with zero and negative ones.
  if (!(drawn.a > 0)) return;
  const Transform& t = GetTransform();
  DrawList::ImageShape shape;
  shape.rectMin = t.RectMin();
  shape.rectMax = t.RectMax();
  shape.pivot = t.Pivot();
  shape.type = type;
  shape.fillMethod = fillMethod;
  shape.fillOrigin = fillOrigin;
  shape.fillClockwise = fillClockwise;
  shape.fillAmount = fillAmount_;
  shape.preserveAspect = preserveAspect;
  shape.sliceLeft = sliceLeft;
  shape.sliceBottom = sliceBottom;
  shape.sliceRight = sliceRight;
  shape.sliceTop = sliceTop;
  list.AddImage(&GameObject(), world, shape, sprite.name, drawn);
}

void Image::SetNativeSize() {
  const auto size = SpriteInfo::PixelSize(sprite);
  // Without a known pixel size the rectangle keeps its anchors and size.
  if (!size) return;
  Transform& t = GetTransform();
  // With both anchors at one point the parent's size no longer adds to the rectangle, so the size
  // delta alone sets it.
  t.SetAnchorMax(t.AnchorMin());
  t.SetSizeDelta(*size);
}

}  // namespace engine
