/*
 * Finds letters by their position in Letters and respells words in those letters alone, with
 * IndexOf deciding what Normalise accepts.
 */
#include "PersianAlphabet.h"

namespace ContentBuilder {

int32_t PersianAlphabet::IndexOf(char16_t letter) {
  const std::size_t index = Letters.find(letter);
  return index == std::u16string_view::npos ? -1 : static_cast<int32_t>(index);
}

std::optional<std::u16string> PersianAlphabet::Normalise(std::u16string_view word) {
  if (word.empty()) return std::nullopt;
  std::u16string normal;
  normal.reserve(word.size());
  for (char16_t c : word) {
    // Replaced before the lookup, since Letters lacks these Arabic forms and the word would be
    // refused.
    if (c == u'\u064A' || c == u'\u0649') c = u'\u06CC';
    if (c == u'\u0643') c = u'\u06A9';
    if (IndexOf(c) < 0) return std::nullopt;
    normal.push_back(c);
  }
  return normal;
}

}  // namespace ContentBuilder
