#include "toolkit/PersianNumberFormat.h"

namespace ZintarEngine {

std::u16string PersianNumberFormat::Grouped(int64_t value) {
  constexpr char16_t kZero = u'\u06F0';
  constexpr char16_t kThousands = u'\u066C';
  // Counted in the negative range, which holds the smallest value too.
  int64_t rest = value < 0 ? value : -value;
  std::u16string reversed;
  for (int digits = 0; digits == 0 || rest != 0; ++digits) {
    if (digits > 0 && digits % 3 == 0) reversed.push_back(kThousands);
    reversed.push_back(static_cast<char16_t>(kZero - rest % 10));
    rest /= 10;
  }
  if (value < 0) reversed.push_back(u'-');
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace ZintarEngine
