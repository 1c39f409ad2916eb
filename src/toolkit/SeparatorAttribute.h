#pragma once
#include <string_view>

// What the authoring editor shows above a field (a separator with an optional title). It carries
// data for the editor only; nothing reads it when the game runs.
class SeparatorAttribute {
 public:
  constexpr SeparatorAttribute() = default;
  constexpr explicit SeparatorAttribute(std::string_view title) : title_(title) {}
  constexpr std::string_view title() const { return title_; }

 private:
  std::string_view title_;
};

namespace ZintarEngine {
using SeparatorAttribute = ::SeparatorAttribute;
}
