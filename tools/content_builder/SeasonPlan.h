#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "DisplayText.h"
#include "PuzzleMaker.h"
#include "content/SeasonGameClass.h"

namespace ContentBuilder {

// The shape of the shipped game: which wheels each stretch of seasons uses, the season themes,
// rewards, artwork names and the tutorial levels. Changing the plan reorders levels, and the
// player's progress is stored as season and level indices: once shipped, only append.
class SeasonPlan {
 public:
  static constexpr int32_t LevelsPerSeason = 20;
  static constexpr uint32_t Seed = 20240611;

  // In play order; each tier's level count is a whole number of seasons, or 0 for as many whole
  // seasons as the words allow.
  static std::vector<Tier> Tiers();
  // Season names available: the game has at most this many seasons.
  static int32_t ThemeCount();

  // The season-0 level whose tutorial shows the extra-word reward, so it needs extra words.
  static constexpr int32_t ExtraWordTutorialLevel = 4;

  // puzzles: every level of the game in play order, a whole number of seasons of them.
  // extraWordsForReward: the extra words that earn the first reward, told by the tutorial.
  // messageRowFits: whether a row of a tutorial message fits the label that shows it.
  static std::vector<TavroWordGame::SeasonGameClass> Build(const std::vector<Puzzle>& puzzles,
                                                           int32_t extraWordsForReward,
                                                           const DisplayText::RowFits& messageRowFits);

  static int32_t LevelReward(int32_t seasonIndex);
  static int32_t SeasonReward(int32_t seasonIndex);
};

}  // namespace ContentBuilder
