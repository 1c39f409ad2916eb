#pragma once
#include <string>
#include <string_view>

namespace engine {

// Game text is UTF-16 (one unit, one character); files and libraries speak UTF-8.
// Malformed input becomes U+FFFD rather than failing, so bad content never crashes the game.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Shorthand for authored literals in code and tests: u"…" is preferred where the text is fixed.
inline std::u16string U16(std::string_view utf8) { return Utf8ToUtf16(utf8); }

}  // namespace engine
