#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ContentBuilder {

// The letters a wheel may show: the 32 letters of the Persian alphabet, alef with madda, and the
// hamza letters (ء أ ؤ ئ) that words such as مسئول, رأی and مؤمن are spelled with.
class PersianAlphabet {
 public:
  static constexpr int32_t Size = 37;
  static constexpr std::u16string_view Letters =
      u"\u0622\u0627\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u062F\u0630\u0631\u0632\u0698"
      u"\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u06A9\u06AF\u0644\u0645\u0646"
      u"\u0648\u0647\u06CC\u0621\u0623\u0624\u0626";

  // Index of a letter in Letters, or -1.
  static int32_t IndexOf(char16_t letter);

  // The word spelled with the Persian letter forms (Arabic yeh and alef maksura become Farsi
  // yeh, Arabic kaf becomes keheh); nothing if any character is not a wheel letter, which drops
  // words with ZWNJ, diacritics, hamza above a letter, digits or Latin letters.
  static std::optional<std::u16string> Normalise(std::u16string_view word);
};

}  // namespace ContentBuilder
