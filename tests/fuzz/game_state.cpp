// The game state a configuration server answers with: a 32-bit integer in text, or nothing.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "toolkit/IntegerText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = fuzz::Text(data, size);
  const auto state = TavroWordGame::IntegerText::ParseInt32(body);
  if (!state) return 0;
  // The same number as the C library reads from the digits alone.
  std::string digits;
  for (const char c : body)
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') digits += c;
  errno = 0;
  const long long reference = std::strtoll(digits.c_str(), nullptr, 10);
  fuzz::Expect(errno == 0 && reference == *state, "an accepted state is the number its digits spell");
  fuzz::Expect(TavroWordGame::IntegerText::ParseInt32(std::to_string(*state)) == state, "a state reads back");
  return 0;
}
