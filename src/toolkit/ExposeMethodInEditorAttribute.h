#pragma once
#include <string_view>

// Names a method that the authoring editor offers as a button. Data for the editor only; nothing
// reads it when the game runs.
class ExposeMethodInEditorAttribute {
 public:
  constexpr explicit ExposeMethodInEditorAttribute(std::string_view name) : name_(name) {}
  constexpr std::string_view name() const { return name_; }

 private:
  std::string_view name_;
};

namespace ZintarEngine {
using ExposeMethodInEditorAttribute = ::ExposeMethodInEditorAttribute;
}
