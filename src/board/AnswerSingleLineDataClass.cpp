/*
 * Supplies the shared grid code with a single column, so row indices equal the child indices under
 * root.
 */
#include "board/AnswerSingleLineDataClass.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace TavroWordGame {

void AnswerSingleLineDataClass::Author(engine::Fields& f) {
  AnswerLineDataClass::Author(f);
  f("root", root);
}

void AnswerSingleLineDataClass::Init() { BuildColumns({root}); }

}  // namespace TavroWordGame
