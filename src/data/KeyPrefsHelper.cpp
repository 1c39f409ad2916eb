/*
 * Turns typed values into forms the preference store can hold, and back. Each getter that takes a
 * default asks HasKey first: a present key is converted from its stored form, while a missing one
 * is written with the default, which is then returned. The pointer overloads pass the variable's
 * current value as that default and assign the result back. Word lists go through ObjectToStr and
 * StrToObject, which the header's SetType and GetType templates call.
 */
#include "data/KeyPrefsHelper.h"

#include <stdexcept>

#include "data/DateTimeHelper.h"
#include "engine/core/Utf.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/MemoryBuffer.h"
#include "engine/serialization/NrbfStringList.h"

namespace ZintarEngine {
namespace {
using engine::PlayerPrefs;

constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";

std::string_view BoolText(bool value) { return value ? kTrue : kFalse; }

// White space as the platform's boolean parser trims it (Unicode separators and controls).
bool IsWhiteSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u0085' || c == u'\u00A0' || c == u'\u1680' ||
         (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F' || c == u'\u205F' ||
         c == u'\u3000';
}

// Folds only A to Z, which is enough because word is plain ASCII. The sizes are compared first, so
// one index is valid in both.
bool EqualsIgnoringCase(std::u16string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] + (u'a' - u'A')) : text[i];
    const char16_t w = static_cast<char16_t>(word[i] >= 'A' && word[i] <= 'Z' ? word[i] + ('a' - 'A') : word[i]);
    if (c != w) return false;
  }
  return true;
}
}  // namespace

bool KeyPrefsHelper::ParseBool(std::string_view text) {
  // Trimming works on UTF-16 because some of the spaces take several bytes in UTF-8: U+00A0 is two
  // bytes there but a single char16_t here.
  const std::u16string wide = engine::Utf8ToUtf16(text);
  std::u16string_view trimmed = wide;
  while (!trimmed.empty() && IsWhiteSpace(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && IsWhiteSpace(trimmed.back())) trimmed.remove_suffix(1);
  // Text other than the word reads as false: " tRUE " gives true, while "1", "yes" and empty text
  // give false.
  return EqualsIgnoringCase(trimmed, kTrue);
}

void KeyPrefsHelper::SetBool(std::string_view key, bool value) { PlayerPrefs::SetString(key, BoolText(value)); }

bool KeyPrefsHelper::GetBool(std::string_view key, bool defaultValue) {
  // The default is passed as text because a key of another kind hands it back, and parsing it
  // yields defaultValue again.
  if (PlayerPrefs::HasKey(key)) return ParseBool(PlayerPrefs::GetString(key, BoolText(defaultValue)));
  SetBool(key, defaultValue);
  return defaultValue;
}

void KeyPrefsHelper::GetBool(std::string_view key, bool* value) { *value = GetBool(key, *value); }

std::u16string KeyPrefsHelper::GetString(std::string_view key, std::u16string_view defaultValue) {
  const std::string defaultText = engine::Utf16ToUtf8(defaultValue);
  if (PlayerPrefs::HasKey(key)) return engine::Utf8ToUtf16(PlayerPrefs::GetString(key, defaultText));
  PlayerPrefs::SetString(key, defaultText);
  return std::u16string(defaultValue);
}

void KeyPrefsHelper::GetString(std::string_view key, std::u16string* value) { *value = GetString(key, *value); }

// GetEnum reads through here too, so its caller receives the stored number without a check that
// the enumeration has such a value.
std::int32_t KeyPrefsHelper::GetInt(std::string_view key, std::int32_t defaultValue) {
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetInt(key, defaultValue);
  PlayerPrefs::SetInt(key, defaultValue);
  return defaultValue;
}

void KeyPrefsHelper::GetInt(std::string_view key, std::int32_t* value) { *value = GetInt(key, *value); }

float KeyPrefsHelper::GetFloat(std::string_view key, float defaultValue) {
  if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetFloat(key, defaultValue);
  PlayerPrefs::SetFloat(key, defaultValue);
  return defaultValue;
}

void KeyPrefsHelper::GetFloat(std::string_view key, float* value) { *value = GetFloat(key, *value); }

DateTime KeyPrefsHelper::GetDateTime(std::string_view key) { return GetDateTime(key, DateTime::MinValue()); }

DateTime KeyPrefsHelper::GetDateTime(std::string_view key, const DateTime& defaultValue) {
  const std::string defaultText = DateTimeHelper::GetString(defaultValue);
  if (PlayerPrefs::HasKey(key)) return DateTimeHelper::Parse(PlayerPrefs::GetString(key, defaultText));
  PlayerPrefs::SetString(key, defaultText);
  return defaultValue;
}

// When the stored text does not parse, the exception leaves before the assignment and the variable
// keeps its value.
void KeyPrefsHelper::GetDateTime(std::string_view key, DateTime* value) { *value = GetDateTime(key, *value); }

// Works as a read that fills in a missing key: a date-time already stored stays and is returned.
DateTime KeyPrefsHelper::SetDateTime(std::string_view key) { return GetDateTime(key); }

DateTime KeyPrefsHelper::SetDateTime(std::string_view key, const DateTime& defaultValue) {
  return GetDateTime(key, defaultValue);
}

// The whole backing buffer is encoded, padding included, as stored values have always been.
std::string KeyPrefsHelper::ObjectToStr(const std::vector<std::u16string>& value) {
  engine::MemoryBuffer buffer;
  engine::NrbfStringList::Write(value, buffer);
  return engine::Base64::Encode(buffer.Backing());
}

std::optional<std::vector<std::u16string>> KeyPrefsHelper::StrToObject(std::string_view data) {
  // Tested outside the try, so that this exception keeps its type instead of becoming the
  // runtime_error below.
  if (data.empty()) throw std::invalid_argument("_data is null or empty");
  try {
    return engine::NrbfStringList::Read(engine::Base64::Decode(data));
  } catch (const std::exception& error) {
    throw std::runtime_error(error.what());
  }
}

}  // namespace ZintarEngine
