/*
 * Turns one level's unfinished progress into JSON text and back, and keeps it in the preference
 * store under a key built from the level's place. PlaceOf gives the place that Read, Write and
 * Remove take. Read passes stored text through FromText, and Write stores what ToText makes, so
 * those two must agree on the format. No state is held here, so callers read a record, change it
 * and write it back whole.
 */
#include "data/LevelProgressClass.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "data/KeyPrefsHelper.h"
#include "engine/base/Log.h"
#include "engine/core/Utf.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;
using ZintarEngine::KeyPrefsHelper;

namespace TavroWordGame {

// Both numbers count from zero, and the underscore between them keeps places apart: {1, 11} ends
// in "1_11" and {11, 1} in "11_1".
std::string LevelProgressClass::KEY(Place place) {
  return std::string(KEYBase) + std::to_string(place.season) + "_" + std::to_string(place.level);
}

std::optional<LevelProgressClass::Place> LevelProgressClass::PlaceOf(const std::vector<SeasonGameClass>& seasons,
                                                                     const LevelDataClass& level) {
  // Addresses are compared, so level must be a reference into seasons itself; a copy of a level
  // gives none.
  for (size_t s = 0; s < seasons.size(); ++s)
    for (size_t l = 0; l < seasons[s].Levels.size(); ++l)
      if (&seasons[s].Levels[l] == &level) return Place{static_cast<int32_t>(s), static_cast<int32_t>(l)};
  return std::nullopt;
}

LevelProgressClass::Progress LevelProgressClass::Read(Place place) {
  const std::string key = KEY(place);
  if (!PlayerPrefs::HasKey(key)) return {};
  const std::string text = PlayerPrefs::GetString(key);
  if (std::optional<Progress> progress = FromText(text)) return *progress;
  // The next write would replace it: its words are kept for a hand to mend.
  const std::string aside = key + "_Unreadable";
  {
    // With the copy and the deletion in one commit, the next Read finds no key and returns empty
    // without logging again.
    KeyPrefsHelper::Transaction saving;
    PlayerPrefs::SetString(aside, text);
    PlayerPrefs::DeleteKey(key);
  }
  Log::Error("preference \"" + key + "\" is not a level's progress; it is kept under \"" + aside +
             "\" and the level starts afresh");
  return {};
}

void LevelProgressClass::Write(Place place, const Progress& progress) {
  if (progress.Empty()) {
    Remove(place);
    return;
  }
  KeyPrefsHelper::Transaction saving;
  PlayerPrefs::SetString(KEY(place), ToText(progress));
}

void LevelProgressClass::Remove(Place place) {
  const std::string key = KEY(place);
  if (!PlayerPrefs::HasKey(key)) return;
  KeyPrefsHelper::Transaction saving;
  PlayerPrefs::DeleteKey(key);
}

std::string LevelProgressClass::ToText(const Progress& progress) {
  nlohmann::json found = nlohmann::json::array();
  for (const std::u16string& answer : progress.found) found.push_back(engine::Utf16ToUtf8(answer));
  nlohmann::json revealed = nlohmann::json::array();
  for (const Letter& letter : progress.revealed)
    revealed.push_back(nlohmann::json::array({engine::Utf16ToUtf8(letter.answer), letter.position}));
  return nlohmann::json{{"found", found}, {"revealed", revealed}}.dump();
}

std::optional<LevelProgressClass::Progress> LevelProgressClass::FromText(std::string_view text) {
  // With exceptions off, malformed text parses to a discarded value, which the object check below
  // turns into none.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto found = json.find("found");
  const auto revealed = json.find("revealed");
  if (found == json.end() || !found->is_array() || revealed == json.end() || !revealed->is_array()) return std::nullopt;
  Progress progress;
  for (const nlohmann::json& answer : *found) {
    if (!answer.is_string()) return std::nullopt;
    progress.found.push_back(engine::U16(answer.get<std::string>()));
  }
  for (const nlohmann::json& letter : *revealed) {
    if (!letter.is_array() || letter.size() != 2 || !letter[0].is_string() || !letter[1].is_number_integer())
      return std::nullopt;
    // Read as 64 bits so that 2147483648 is refused by the range check instead of wrapping to a
    // negative int32_t.
    const auto position = letter[1].get<int64_t>();
    if (position < 0 || position > INT32_MAX) return std::nullopt;
    progress.revealed.push_back({engine::U16(letter[0].get<std::string>()), static_cast<int32_t>(position)});
  }
  return progress;
}

}  // namespace TavroWordGame
