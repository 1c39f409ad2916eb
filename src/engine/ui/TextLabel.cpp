/*
 * Registers the label and binds its text settings after the fields that Graphic binds.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

TAVRO_COMPONENT(TextLabel);

void TextLabel::Author(Fields& f) {
  Graphic::Author(f);
  f("text", text)("fontSize", fontSize)("alignment", alignment)("wrap", wrap)("lineSpacing", lineSpacing)("bold", bold);
}

}  // namespace engine
