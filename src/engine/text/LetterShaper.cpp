#include "engine/text/LetterShaper.h"

#include <fribidi.h>

#include <vector>

namespace engine {
namespace {

std::vector<FriBidiChar> ToCodePoints(std::u16string_view text) {
  std::vector<FriBidiChar> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    bool pairStart =
        unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    if (pairStart) {
      out.push_back(0x10000 + ((static_cast<FriBidiChar>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

// Joining placeholders and explicit direction marks have done their work once the line is in
// visual order; fonts draw most of them as boxes.
bool IsLayoutControl(FriBidiChar c) {
  return c == FRIBIDI_CHAR_FILL || c == 0x061C || c == FRIBIDI_CHAR_LRM || c == FRIBIDI_CHAR_RLM ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendVisible(std::u16string& out, const std::vector<FriBidiChar>& visual) {
  for (FriBidiChar c : visual) {
    if (IsLayoutControl(c)) continue;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
}

// One line: FriBidi's joining, shaping (presentation forms and the lam-alef ligatures) and
// reordering, with a right-to-left paragraph direction since the game's text is Persian.
void ShapeLine(std::u16string_view line, std::u16string& out) {
  std::vector<FriBidiChar> chars = ToCodePoints(line);
  if (chars.empty()) return;
  const auto length = static_cast<FriBidiStrIndex>(chars.size());

  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  std::vector<FriBidiArabicProp> joining(chars.size());
  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());

  FriBidiParType direction = FRIBIDI_PAR_RTL;
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  bool ok = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) != 0;
  if (ok) {
    fribidi_get_joining_types(chars.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
    ok = fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), chars.data(), nullptr) != 0;
  }
  if (!ok) {
    // FriBidi fails only when it runs out of memory; the text itself is still worth showing.
    out.append(line);
    return;
  }
  AppendVisible(out, chars);
}

}  // namespace

std::u16string LetterShaper::Shape(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t start = 0;
  while (true) {
    size_t end = text.find(u'\n', start);
    ShapeLine(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start), out);
    if (end == std::u16string_view::npos) break;
    out.push_back(u'\n');
    start = end + 1;
  }
  return out;
}

}  // namespace engine
