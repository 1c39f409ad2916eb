#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class InputField;
class TextLabel;
}  // namespace engine

// Shows what the player types into the input field on its own object as laid-out Persian text in
// PersianTxt, on every change of the typed text.
class InputFieldPersianFixer : public engine::Component {
 public:
  void Author(engine::Fields& f) override;

  engine::InputField* inputField = nullptr;  // found on the same object when created
  engine::TextLabel* PersianTxt = nullptr;

  void Fix(const std::u16string& str);

 protected:
  void Awake() override;
};
