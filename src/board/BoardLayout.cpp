/*
 * Puts a level on the scene's objects: answers become rows of blank cells, and wheel letters
 * become letter items at authored points. WheelLayoutFor picks the points by letter count, and its
 * index leads to the layout that Wheel takes, or null when there is none. Grid and Wheel quietly
 * leave out what does not fit, while ReportMisfits changes nothing and logs those cases.
 */
#include "board/BoardLayout.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace TavroWordGame {

std::optional<size_t> BoardLayout::WheelLayoutFor(const std::vector<StructureOfWordsClass>& layouts, size_t letters) {
  for (size_t i = 0; i < layouts.size(); ++i)
    if (layouts[i].count == static_cast<int32_t>(letters)) return i;
  return std::nullopt;
}

void BoardLayout::Grid(AnswerLineDataClass& grid, const SeasonGameClass& season, const LevelDataClass& level,
                       Color letterColor) {
  std::vector<size_t> lengths;
  // Stops at the shorter of grid and level, so surplus answers get no row. This loop only turns
  // rows on; it leaves rows past the last answer as they are.
  for (size_t r = 0; r < grid.RowCount() && r < level.answers.size(); ++r) {
    grid.lines[r]->Owner().SetActive(true);
    const size_t length = level.answers[r].size();
    lengths.push_back(length);
    for (size_t c = 0; c < grid.items[r].size(); ++c) {
      SceneObject* cell = grid.Cell(r, c);
      // A cell that could not be made has no label or background to set either.
      if (!cell) continue;
      cell->SetActive(c < length);
      grid.Background(r, c)->sprite = season.Assets.answerBGSpr;
      grid.Label(r, c)->SetText(u"");
      grid.Label(r, c)->color = letterColor;
    }
  }
  grid.Arrange(lengths);
}

void BoardLayout::Wheel(const std::vector<TextLabel*>& labels, const std::vector<Animator*>& items,
                        const std::u16string& letters, const StructureOfWordsClass* layout) {
  // labels and items run in parallel, so items must be at least as long as labels. Letters beyond
  // the last label are dropped.
  for (size_t k = 0; k < labels.size(); ++k) {
    Transform& root = items[k]->GetTransform();
    if (k < letters.size()) {
      root.Owner().SetActive(true);
      labels[k]->SetText(std::u16string(1, letters[k]));
      // Without a layout, or with fewer points than letters, the item keeps its present position.
      if (layout && k < layout->points.size()) root.SetLocalPosition({layout->points[k].x, layout->points[k].y, 0});
    } else {
      root.Owner().SetActive(false);
    }
  }
}

void BoardLayout::ReportMisfits(const LevelDataClass& level, const AnswerLineDataClass& grid, size_t letters,
                                size_t letterItems, bool hasWheelLayout) {
  const std::string name = "level \"" + Utf16ToUtf8(level.name) + "\"";
  if (level.answers.empty()) Log::Error(name + " has no answers: it cannot be finished");
  if (level.answers.size() > grid.RowCount())
    Log::Error(name + " has " + std::to_string(level.answers.size()) + " answers; the grid shows " +
               std::to_string(grid.RowCount()));
  // The bound is raised to zero before the cast, because a negative count would become a huge
  // size_t and no answer would ever be reported as too long.
  for (const std::u16string& answer : level.answers)
    if (answer.size() > static_cast<size_t>(std::max(grid.lineOfItemsCount, 0)))
      Log::Error(name + ": the answer \"" + Utf16ToUtf8(answer) + "\" is longer than a grid row");
  if (letters > letterItems)
    Log::Error(name + " has " + std::to_string(letters) + " wheel letters; the wheel has " +
               std::to_string(letterItems) + " letter items");
  if (!hasWheelLayout) Log::Error(name + ": no wheel layout is made for " + std::to_string(letters) + " letters");
}

}  // namespace TavroWordGame
