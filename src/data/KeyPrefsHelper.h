#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "toolkit/DateTime.h"

namespace ZintarEngine {

// Types with a stored object form. The found-words list is the only one the game keeps.
template <typename T>
concept StoredObject = std::same_as<T, std::vector<std::u16string>>;

// Typed values over the preference store: booleans as "True"/"False", enumerations as ints,
// date-times as DateTimeHelper text, objects as Base64 of their binary serialisation. Every read
// of a missing key stores the default it returns, so a read never leaves the key missing. A key
// that holds another kind reads as the default. Nothing here flushes the store.
//
// The forms taking a pointer read into the variable: a present key replaces its value, a missing
// key stores its current value. Keys are UTF-8; string values are game text.
class KeyPrefsHelper {
 public:
  // Makes the writes of one player action a single commit: all of them reach the file or none.
  using Transaction = engine::PlayerPrefs::Transaction;

  static void SetBool(std::string_view key, bool value);
  static bool GetBool(std::string_view key, bool defaultValue);
  static void GetBool(std::string_view key, bool* value);

  static std::u16string GetString(std::string_view key, std::u16string_view defaultValue);
  static void GetString(std::string_view key, std::u16string* value);

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
  static void GetInt(std::string_view key, std::int32_t* value);

  static float GetFloat(std::string_view key, float defaultValue);
  static void GetFloat(std::string_view key, float* value);

  template <typename E>
  requires std::is_enum_v<E>
  static void SetEnum(std::string_view key, E value) {
    engine::PlayerPrefs::SetInt(key, static_cast<std::int32_t>(value));
  }
  template <typename E>
  requires std::is_enum_v<E>
  static std::int32_t GetEnum(std::string_view key, E defaultValue) {
    return GetInt(key, static_cast<std::int32_t>(defaultValue));
  }

  template <StoredObject T>
  static void SetType(std::string_view key, const T& value) {
    engine::PlayerPrefs::SetString(key, ObjectToStr(value));
  }
  // Present: the stored object, or nullopt when it is of another type. Throws (and writes
  // nothing) std::invalid_argument "_data is null or empty" for empty stored text, and
  // std::runtime_error with the decoder's message for text that does not decode.
  template <StoredObject T>
  static std::optional<T> GetType(std::string_view key, const T& value) {
    if (engine::PlayerPrefs::HasKey(key)) return StrToObject(engine::PlayerPrefs::GetString(key));
    SetType(key, value);
    return value;
  }
  // A stored object of another type leaves the variable as it is, with an error in the log.
  template <StoredObject T>
  static void GetType(std::string_view key, T* value) {
    if (auto stored = GetType(key, *value)) {
      *value = std::move(*stored);
    } else {
      engine::Log::Error("preference \"" + std::string(key) + "\" holds an object of another type");
    }
  }

  // Throw what DateTimeHelper::Parse throws for stored text that is not a date-time.
  static DateTime GetDateTime(std::string_view key);
  static DateTime GetDateTime(std::string_view key, const DateTime& defaultValue);
  static void GetDateTime(std::string_view key, DateTime* value);
  static DateTime SetDateTime(std::string_view key);
  static DateTime SetDateTime(std::string_view key, const DateTime& defaultValue);

 private:
  static bool ParseBool(std::string_view text);
  static std::string ObjectToStr(const std::vector<std::u16string>& value);
  static std::optional<std::vector<std::u16string>> StrToObject(std::string_view data);
};

}  // namespace ZintarEngine
