#pragma once
#include "board/AnswerLineDataClass.h"

namespace TavroWordGame {

// The grid in two columns of equal height: rows 0 to L - 1 are the children of LRoot, the rest the
// children of RRoot, each column in child order.
class AnswerDualLineDataClass : public AnswerLineDataClass {
 public:
  engine::Transform* LRoot = nullptr;
  engine::Transform* RRoot = nullptr;

  void Author(engine::Fields& f);
  void Init() override;
};

}  // namespace TavroWordGame
