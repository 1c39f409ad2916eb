/*
 * Turns bytes into Base64 text and back, three bytes to four characters of six bits each. Both
 * directions size their result up front, handle full groups in a loop and finish a partial last
 * group after it. Decoding looks characters up in a table built at compile time from the alphabet
 * that encoding uses, so the two cannot disagree, and bad text ends in an exception.
 */
#include "engine/serialization/Base64.h"

#include <array>

#include "engine/serialization/SerializationError.h"

namespace engine {
namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  // Alphabet positions end at 63, so the marker cannot be mistaken for a decoded value.
  table.fill(kInvalid);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
  return table;
}
constexpr auto kDecodeTable = MakeDecodeTable();

[[noreturn]] void Reject(std::string_view why, std::size_t position) {
  throw SerializationError("invalid Base64 text: " + std::string(why) + " at character " + std::to_string(position));
}
}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters. Filling with "=" first
  // supplies the padding.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  char* out = text.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, out += 4) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out[0] = kAlphabet[(group >> 18) & 0x3F];
    out[1] = kAlphabet[(group >> 12) & 0x3F];
    out[2] = kAlphabet[(group >> 6) & 0x3F];
    out[3] = kAlphabet[group & 0x3F];
  }
  // The last one or two bytes; the characters they do not fill stay "=".
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    out[0] = kAlphabet[(group >> 18) & 0x3F];
    out[1] = kAlphabet[(group >> 12) & 0x3F];
    if (rest == 2) out[2] = kAlphabet[(group >> 6) & 0x3F];
  }
  return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) Reject("length is not a multiple of four", text.size());
  std::size_t padding = 0;
  // A non-empty text has at least four characters after the length check, so the second to last
  // exists.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

  std::vector<std::uint8_t> bytes(text.size() / 4 * 3 - padding);
  std::uint8_t* out = bytes.data();
  // Padding puts dataEnd inside the last group, which the loop then leaves to the code after it.
  // Eight characters with one "=" give 5 bytes and a dataEnd of 7, so the loop takes characters 0
  // to 3 and stops at 4.
  const std::size_t dataEnd = text.size() - padding;
  const auto sextet = [&](std::size_t at) -> std::uint32_t {
    const std::uint8_t value = kDecodeTable[static_cast<unsigned char>(text[at])];
    if (value == kInvalid) Reject(text[at] == '=' ? "padding before the end" : "character outside the alphabet", at);
    return value;
  };
  std::size_t i = 0;
  for (; i + 4 <= dataEnd; i += 4, out += 3) {
    const std::uint32_t group = (sextet(i) << 18) | (sextet(i + 1) << 12) | (sextet(i + 2) << 6) | sextet(i + 3);
    out[0] = static_cast<std::uint8_t>(group >> 16);
    out[1] = static_cast<std::uint8_t>(group >> 8);
    out[2] = static_cast<std::uint8_t>(group);
  }
  // The last group carries one byte with two padding characters, two bytes with one.
  if (padding > 0) {
    std::uint32_t group = (sextet(i) << 18) | (sextet(i + 1) << 12);
    if (padding == 1) group |= sextet(i + 2) << 6;
    out[0] = static_cast<std::uint8_t>(group >> 16);
    if (padding == 1) out[1] = static_cast<std::uint8_t>(group >> 8);
  }
  return bytes;
}

}  // namespace engine
