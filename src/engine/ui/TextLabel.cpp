/*
 * Adds the label's text to the draw list with its rectangle and style, in the colour that
 * DrawColor gives.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

namespace engine {

TAVRO_COMPONENT(TextLabel);

void TextLabel::Author(Fields& f) {
  // The base class's fields are authored along with the label's own.
  Graphic::Author(f);
  f("text", text)("fontSize", fontSize)("alignment", alignment)("wrap", wrap)("lineSpacing", lineSpacing)("bold", bold);
}

void TextLabel::Draw(DrawList& list, const Matrix4x4& world) const {
  const Color drawn = DrawColor();
  // Written as a negation so that a NaN alpha also draws nothing.
  if (!(drawn.a > 0) || text.empty()) return;
  const Transform& t = GetTransform();
  const DrawList::TextShape shape{t.RectMin(), t.RectMax(), fontSize, alignment, wrap, lineSpacing, bold};
  list.AddText(&GameObject(), world, shape, text, drawn);
}

}  // namespace engine
