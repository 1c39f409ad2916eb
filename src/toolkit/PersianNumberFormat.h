#pragma once
#include <cstdint>
#include <string>

namespace ZintarEngine {

// Numbers as a Persian reader writes them in running text: Persian digits, grouped in threes by the
// Persian thousands separator (U+066C). For the game's own texts; MoneyFormat and the decimal labels
// keep their forms.
class PersianNumberFormat {
 public:
  // 9000 -> "۹٬۰۰۰"; a minus sign stands in front.
  static std::u16string Grouped(int64_t value);
};

}  // namespace ZintarEngine
