#pragma once
#include "board/AnswerLineDataClass.h"

namespace TavroWordGame {

// The grid in one column: the rows are the children of root, top to bottom in child order.
class AnswerSingleLineDataClass : public AnswerLineDataClass {
 public:
  engine::Transform* root = nullptr;

  void Author(engine::Fields& f);
  void Init() override;
};

}  // namespace TavroWordGame
