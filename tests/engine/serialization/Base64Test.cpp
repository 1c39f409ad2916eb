/*
 * Checks Base64 in both directions: known pairs, round trips over every byte value, and malformed
 * text that must throw a SerializationError naming the problem. Decoding is strict: it wants the
 * standard alphabet and full padding, and does not skip white space.
 */
#include "engine/serialization/Base64.h"

#include <gtest/gtest.h>

#include "engine/serialization/SerializationError.h"

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    std::string_view plain, encoded;
  };
  // Lengths 0 to 6 meet each remainder of three at least twice. One byte left over gives two
  // padding characters, two give one, and none gives none.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded);
    EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain));
  }
}

TEST(Base64Test, EveryByteValueRoundTripsAtEveryLengthRemainder) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
  // Lengths 256, 255 and 254 leave remainders of 1, 0 and 2.
  for (std::size_t cut = 0; cut < 3; ++cut) {
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
    const std::string text = Base64::Encode(part);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64::Decode(text), part);
  }
  // Split into groups of six bits, these bytes are 62, 63, 62, 63, the two values whose symbols
  // differ in the url-safe alphabet.
  EXPECT_EQ(Base64::Encode(std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
}

TEST(Base64Test, RejectsTextThatIsNotBase64) {
  struct Case {
    const char* name;
    // A std::string, so that the nul case keeps its four characters. A C string would end at the
    // nul.
    std::string text;
    const char* problem;
  };
  // All texts but the first have a length that is a multiple of four, so their length cannot be
  // what gets them rejected.
  const Case cases[] = {
      {"length not a multiple of four", "Zm9", "multiple of four"},
      {"padding in the middle", "Zg==Zm9v", "padding before the end"},
      {"three padding characters", "Z===", "padding before the end"},
      {"only padding", "====", "padding before the end"},
      {"character outside the alphabet", "Zm9v!A==", "outside the alphabet"},
      {"white space", "Zm9 ", "outside the alphabet"},
      {"url-safe alphabet", "-_8=", "outside the alphabet"},
      {"non-ASCII text",
       "\xD8\xA8"
       "AA",
       "outside the alphabet"},
      {"nul byte", std::string("Zm\0v", 4), "outside the alphabet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Base64::Decode(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const SerializationError& error) {
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
