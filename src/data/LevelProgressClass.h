#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelDataClass.h"
#include "content/SeasonGameClass.h"

namespace TavroWordGame {

// What the player did in a level left unfinished: the answers found and the letters hints revealed
// (and paid for), so that leaving the level or the game loses neither. Each unfinished level has a
// record of its own, under a key named after its season and level; a finished level has none. Every
// write is one commit, or joins the commit of the action that made it (a hint and its charge).
class LevelProgressClass {
 public:
  static constexpr std::string_view KEYBase = "LevelProgress_";

  // A letter a hint revealed: the answer, and the letter's place in it from the word's start.
  struct Letter {
    std::u16string answer;
    int32_t position = 0;
    bool operator==(const Letter&) const = default;
  };
  struct Progress {
    std::vector<std::u16string> found;
    std::vector<Letter> revealed;
    bool Empty() const { return found.empty() && revealed.empty(); }
    bool operator==(const Progress&) const = default;
  };
  struct Place {
    int32_t season = 0;
    int32_t level = 0;
  };

  // "LevelProgress_<season>_<level>".
  static std::string KEY(Place place);
  // Where level stands among seasons (the same record, not an equal one); none when it is not there.
  static std::optional<Place> PlaceOf(const std::vector<SeasonGameClass>& seasons, const LevelDataClass& level);

  // The stored record; empty when there is none. One that cannot be read is logged, kept aside under
  // a key of its own and reads as empty.
  static Progress Read(Place place);
  // Writes the record; an empty one removes it.
  static void Write(Place place, const Progress& progress);
  static void Remove(Place place);

  // The stored text: JSON with the answers as UTF-8.
  static std::string ToText(const Progress& progress);
  // None when text is not a record.
  static std::optional<Progress> FromText(std::string_view text);
};

}  // namespace TavroWordGame
