/*
 * Binds a graphic's authored fields and works out the colour it is drawn with.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::Author(Fields& f) { f("color", color)("raycastTarget", raycastTarget); }

Color Graphic::DrawColor() const {
  Color c{color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
  // The walk starts at the graphic's own object, and nested groups multiply: 0.5 inside 0.5 gives
  // 0.25.
  for (const SceneObject* o = &GameObject(); o; o = o->Parent())
    if (const auto* group = o->GetComponent<CanvasGroup>()) c.a *= group->alpha;
  return c;
}

}  // namespace engine
