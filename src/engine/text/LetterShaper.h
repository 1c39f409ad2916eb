#pragma once
#include <string>
#include <string_view>

namespace engine {

// Prepares right-to-left text for labels that draw strictly left to right with no shaping of their
// own: every Arabic-script letter becomes the presentation form it takes between its neighbours and
// each line is put into visual order. Line breaks ('\n') separate lines and are kept.
class LetterShaper {
 public:
  static std::u16string Shape(std::u16string_view text);
};

}  // namespace engine
