#pragma once
#include <cstdint>
#include <vector>

#include "content/ContentProblem.h"
#include "content/GameContent.h"
#include "content/WordReview.h"

namespace TavroWordGame {

// The game's own standard for its puzzles, on top of what the board relies on (ContentChecker):
// - every answer is a word the review accepted;
// - every accepted word of three letters or more that a level's wheel spells counts there, as an
//   answer or as an extra word;
// - within a season no two levels share a wheel (the same letters in any order), and the letter
//   pair of a two-letter answer (هم, مه) is used by one level only;
// - the climb: three-letter wheels in the first season only, four letters or more from the
//   second, mostly five to seven letters from the third, and more answers on bigger wheels.
class EditorialChecker {
 public:
  static constexpr int32_t MinEverydayWordLength = 3;
  static constexpr std::size_t FirstSeasonWheel = 3;
  static constexpr std::size_t SecondSeasonWheel = 4;
  static constexpr std::size_t LaterSeasonsWheel = 5;
  // The seasons from which most wheels hold LaterSeasonsWheel letters or more.
  static constexpr std::size_t LaterSeasonsFrom = 2;

  std::vector<ContentProblem> Check(const GameContent& content, const WordReview& review) const;
};

}  // namespace TavroWordGame
