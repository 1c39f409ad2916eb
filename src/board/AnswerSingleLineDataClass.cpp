#include "board/AnswerSingleLineDataClass.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace TavroWordGame {

void AnswerSingleLineDataClass::Author(engine::Fields& f) {
  AnswerLineDataClass::Author(f);
  f("root", root);
}

void AnswerSingleLineDataClass::Init() {
  std::vector<engine::Transform*> rows;
  for (size_t i = 0; root && i < root->ChildCount(); ++i) rows.push_back(root->Child(i));
  BuildRows(rows);
}

}  // namespace TavroWordGame
