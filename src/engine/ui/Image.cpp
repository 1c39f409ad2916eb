/*
 * Binds an image's authored fields, keeps its fill amount within range and can size its rectangle
 * to the sprite.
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
  // The binding takes the field itself, not SetFillAmount, so the range is applied here too: 1.5
  // becomes 1.
  fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const auto size = SpriteInfo::PixelSize(sprite);
  if (!size) return;
  Transform& t = GetTransform();
  // With both anchors on one point the parent's size adds nothing, and the size delta is the whole
  // size.
  t.SetAnchorMax(t.AnchorMin());
  t.SetSizeDelta(*size);
}

}  // namespace engine
