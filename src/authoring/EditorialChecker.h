#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/WordReview.h"
#include "content/ContentProblem.h"
#include "content/GameContent.h"

namespace TavroWordGame {

// The game's own standard for its puzzles, on top of what the board relies on (ContentChecker):
// - every answer is a word the review accepted;
// - every accepted word of three letters or more that a level's wheel spells counts there, as an
//   answer or as an extra word;
// - within a season no two levels share a wheel (the same letters in any order), and the letter
//   pair of a two-letter answer (هم, مه) is used by one level only;
// - no answer is asked more than MaxTimesAnswered times in the whole game;
// - the climb: three-letter wheels on the first five levels only, four letters on the rest of the
//   first season and four or more from the second, mostly five to seven letters from the third,
//   and more answers on bigger wheels.
class EditorialChecker {
 public:
  static constexpr int32_t MinEverydayWordLength = 3;
  static constexpr std::size_t FirstSeasonWheel = 3;
  // The first season's levels with FirstSeasonWheel letters; the rest of it has SecondSeasonWheel.
  static constexpr std::size_t FirstSeasonSmallLevels = 5;
  static constexpr std::size_t MaxTimesAnswered = 9;
  static constexpr std::size_t SecondSeasonWheel = 4;
  static constexpr std::size_t LaterSeasonsWheel = 5;
  // The seasons from which most wheels hold LaterSeasonsWheel letters or more.
  static constexpr std::size_t LaterSeasonsFrom = 2;

  std::vector<ContentProblem> Check(const GameContent& content, const WordReview& review) const;

  // A word the review keeps from counting (a proper noun, a misspelling, a non-word, an unpleasant
  // word) that a shipped wheel spells: a player may trace it and be told no, so each such verdict
  // wants a second reading whenever the levels change.
  struct RefusedOnWheel {
    std::u16string word;
    WordReview::Reason reason;
    std::string firstLevel;  // e.g. "Seasons[3].Levels[7]"
    std::size_t wheels;      // how many wheels spell it
  };
  // Sorted by word.
  std::vector<RefusedOnWheel> RefusedWordsOnWheels(const GameContent& content, const WordReview& review) const;
};

}  // namespace TavroWordGame
