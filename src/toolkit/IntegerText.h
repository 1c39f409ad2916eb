#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace TavroWordGame {

// Numbers in texts from outside (a server's body).
class IntegerText {
 public:
  // The standard integer parse: optional surrounding white space (and a byte-order mark), an
  // optional sign, decimal digits, within 32 bits. Empty when the text is not such a number.
  static std::optional<int32_t> ParseInt32(std::string_view text);
};

}  // namespace TavroWordGame
