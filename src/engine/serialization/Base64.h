#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks), as stored preference values use.
class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);

  // Throws SerializationError for a length that is not a multiple of four, a character outside the
  // alphabet, or padding anywhere but at the end.
  static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace engine
