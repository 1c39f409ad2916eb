/*
 * Decodes the bytes, integers and length-prefixed strings that records are made of, moving one
 * offset forward through the input. Each read compares its size with the bytes left before
 * touching them, so offset_ never passes the end and Remaining cannot wrap below zero.
 */
#include "engine/serialization/NrbfReader.h"

#include "engine/serialization/SerializationError.h"

namespace engine {

void NrbfReader::FailAt(const std::string& problem, std::size_t offset) {
  throw SerializationError("malformed object data: " + problem + " (at byte " + std::to_string(offset) + ")");
}

void NrbfReader::Fail(const std::string& problem) const { FailAt(problem, offset_); }

// Comparing count with the bytes left, rather than adding it to offset_, leaves no sum that could
// overflow.
void NrbfReader::Need(std::size_t count, std::string_view field) const {
  if (count > Remaining()) Fail("the data ends inside the " + std::string(field));
}

std::uint8_t NrbfReader::Byte(std::string_view field) {
  Need(1, field);
  return bytes_[offset_++];
}

std::int32_t NrbfReader::Int32(std::string_view field) {
  Need(4, field);
  // Lowest byte first, whatever the machine's own order: 2C 01 00 00 reads as 44 + 256 = 300.
  const std::uint32_t bits = std::uint32_t{bytes_[offset_]} | (std::uint32_t{bytes_[offset_ + 1]} << 8) |
                             (std::uint32_t{bytes_[offset_ + 2]} << 16) | (std::uint32_t{bytes_[offset_ + 3]} << 24);
  offset_ += 4;
  return static_cast<std::int32_t>(bits);
}

std::int32_t NrbfReader::Count(std::string_view field) {
  // Kept so that the error points at the start of the field and not past it.
  const std::size_t start = offset_;
  const std::int32_t value = Int32(field);
  if (value < 0) FailAt("negative " + std::string(field) + " " + std::to_string(value), start);
  return value;
}

// The length is a 7-bit varint of at most five bytes whose value fits a non-negative Int32.
std::string_view NrbfReader::LengthPrefixedString(std::string_view field) {
  const std::size_t start = offset_;
  std::uint32_t length = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t part = Byte(field);
    // The fifth byte may only carry the top three bits; more would overflow or run on.
    if (shift == 28 && part > 0x07) FailAt("the length of the " + std::string(field) + " is not a valid length", start);
    // The low seven bits come first: AC 02 gives 44 + (2 << 7) = 300.
    length |= std::uint32_t{part & 0x7Fu} << shift;
    if ((part & 0x80) == 0) break;
  }
  if (length > Remaining())
    FailAt("the " + std::string(field) + " declares " + std::to_string(length) + " bytes but only " +
               std::to_string(Remaining()) + " are left",
           start);
  const auto* text = reinterpret_cast<const char*>(bytes_.data() + offset_);
  offset_ += length;
  return {text, length};
}

}  // namespace engine
