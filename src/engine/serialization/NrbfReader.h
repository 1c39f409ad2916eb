#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Reads the fields of MS-NRBF records from a byte range and never past its end: every read checks
// the bytes left first, and a declared string length is checked before anything is allocated.
// Every failure throws SerializationError naming the field and the byte offset.
class NrbfReader {
 public:
  explicit NrbfReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t Byte(std::string_view field);
  std::int32_t Int32(std::string_view field);
  // An Int32 that must not be negative (lengths and counts).
  std::int32_t Count(std::string_view field);
  // A LengthPrefixedString; the view points into the input bytes.
  std::string_view LengthPrefixedString(std::string_view field);

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }

  [[noreturn]] void Fail(const std::string& problem) const;
  [[noreturn]] static void FailAt(const std::string& problem, std::size_t offset);

 private:
  void Need(std::size_t count, std::string_view field) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

}  // namespace engine
