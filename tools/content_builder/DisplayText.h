#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace ContentBuilder {

// Turns Persian text into what the game's labels must be given, since they draw left to right
// without shaping: each row's letters in their joined display forms and in visual order. Rows
// break where the text has a line break, and within a line after every wordsPerRow words (0: no
// more breaks); the first words read stand on the first row.
class DisplayText {
 public:
  static std::u16string Shape(std::u16string_view logical, int wordsPerRow);

  // Whether a shaped row is narrow enough for its label.
  using RowFits = std::function<bool(std::u16string_view shapedRow)>;
  // The same, but a row breaks within a line before the word that would make it too wide for its
  // label; a word too wide on its own stands alone on its row.
  static std::u16string ShapeToFit(std::u16string_view logical, const RowFits& fits);
};

}  // namespace ContentBuilder
