#pragma once
#include <string>
#include <vector>

#include "content/BoardLimits.h"
#include "content/ContentProblem.h"
#include "content/ExtraWordDatabase.h"
#include "content/GameContent.h"
#include "content/SeasonGameClass.h"

namespace TavroWordGame {

// Checks authored content against what the board relies on, since the game itself validates
// nothing when it plays a level: every level must be playable to its end on the board described
// by BoardLimits, tutorials must stand where they can run, texts shown on labels must already be
// in display form, and extra words must be ones a player can score.
class ContentChecker {
 public:
  // The board switches to two columns above this many answers.
  static constexpr int32_t SingleLineMaxAnswers = 5;
  // Shorter guesses are judged wrong before the dictionary is asked.
  static constexpr int32_t MinExtraWordLength = 3;

  explicit ContentChecker(BoardLimits board = BoardLimits{});

  std::vector<ContentProblem> Check(const GameContent& content) const;
  std::vector<ContentProblem> CheckSeasons(const std::vector<SeasonGameClass>& seasons) const;
  // packNames, when given, name the packs in the problems' places.
  std::vector<ContentProblem> CheckExtraWords(const ExtraWordDatabase& database,
                                              const std::vector<std::string>& packNames = {}) const;

 private:
  void CheckSeason(const SeasonGameClass& season, int32_t seasonIndex, std::vector<ContentProblem>& problems) const;
  void CheckLevel(const LevelDataClass& level, int32_t seasonIndex, int32_t levelIndex, const std::string& where,
                  std::vector<ContentProblem>& problems) const;
  void CheckAnswers(const LevelDataClass& level, const std::string& where, std::vector<ContentProblem>& problems) const;
  void CheckWheel(const LevelDataClass& level, const std::string& where, std::vector<ContentProblem>& problems) const;

  BoardLimits limits;
};

}  // namespace TavroWordGame
