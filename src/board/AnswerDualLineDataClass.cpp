/*
 * Hands the rows under LRoot and then RRoot to the inherited BuildColumns. When both roots are set
 * but differ in child count, Init logs a warning and still builds the grid.
 */
#include "board/AnswerDualLineDataClass.h"

#include "engine/base/Log.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace TavroWordGame {

void AnswerDualLineDataClass::Author(engine::Fields& f) {
  AnswerLineDataClass::Author(f);
  f("LRoot", LRoot)("RRoot", RRoot);
}

void AnswerDualLineDataClass::Init() {
  if (LRoot && RRoot && LRoot->ChildCount() != RRoot->ChildCount())
    engine::Log::Warning("the two columns of the answer grid at " + LRoot->Owner().PathName() +
                         " hold different numbers of rows");
  BuildColumns({LRoot, RRoot});
}

}  // namespace TavroWordGame
