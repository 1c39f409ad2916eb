#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/AnswerLineDataClass.h"
#include "board/StructureOfWordsClass.h"
#include "content/LevelDataClass.h"
#include "content/SeasonGameClass.h"
#include "engine/math/Color.h"

namespace engine {
class Animator;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// How a level is laid out on the board: its rows of empty cells in the grid and its letters on the
// wheel layout made for their count. It holds nothing; the board passes what it lays out.
class BoardLayout {
 public:
  // The authored wheel layout for `letters` letters; none when none is made for that count.
  static std::optional<size_t> WheelLayoutFor(const std::vector<StructureOfWordsClass>& layouts, size_t letters);
  // Shows one row per answer with as many empty cells, in the season's background.
  static void Grid(AnswerLineDataClass& grid, const SeasonGameClass& season, const LevelDataClass& level,
                   engine::Color letterColor);
  // Shows a letter item per wheel letter, on the layout's points, and hides the rest.
  static void Wheel(const std::vector<engine::TextLabel*>& labels, const std::vector<engine::Animator*>& items,
                    const std::u16string& letters, const StructureOfWordsClass* layout);
  // Logs what of the level the board cannot show: too many answers or letters, too long answers,
  // no wheel layout.
  static void ReportMisfits(const LevelDataClass& level, const AnswerLineDataClass& grid, size_t letters,
                            size_t letterItems, bool hasWheelLayout);
};

}  // namespace TavroWordGame
