// The answer grid on the game page's own template: every level's cells stand inside the grid's area
// with its margin kept free, never overlap, share one size and are as large as the area and the
// largest cell allow; a column with fewer rows stands in the middle of the height.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board/AnswerGridLayout.h"
#include "content/BoardLimits.h"
#include "content/ContentLoader.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf.h"
#include "support/BoardFixture.h"

using namespace TavroWordGame;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kTolerance = 0.05f;
constexpr Vector2 kScreen{1080, 1920};

struct Rect {
  Vector2 min, max;
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vector2 Centre() const { return (min + max) * 0.5f; }
  bool Contains(const Rect& o) const {
    return o.min.x >= min.x - kTolerance && o.min.y >= min.y - kTolerance && o.max.x <= max.x + kTolerance &&
           o.max.y <= max.y + kTolerance;
  }
  bool Overlaps(const Rect& o) const {
    return o.min.x < max.x - kTolerance && min.x < o.max.x - kTolerance && o.min.y < max.y - kTolerance &&
           min.y < o.max.y - kTolerance;
  }
  void Include(const Rect& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y)};
  }
};

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) + ", " +
         std::to_string(r.max.y) + ")";
}

// A word of `length` letters of a to g, starting at letter `first`: rotations differ from each other.
std::u16string Word(size_t length, size_t first) {
  std::u16string word;
  for (size_t i = 0; i < length; ++i) word += static_cast<char16_t>(u'a' + (first + i) % 7);
  return word;
}

std::vector<std::u16string> Words(const std::vector<size_t>& lengths) {
  std::vector<std::u16string> words;
  for (size_t i = 0; i < lengths.size(); ++i) words.push_back(Word(lengths[i], i));
  return words;
}

class AnswerGridTest : public BoardFixture {
 protected:
  struct Shown {
    std::vector<std::vector<Rect>> columns;  // the shown cells of each column, in world space
    Rect area;                               // the grid's area less its margin, in world space
    float margin = 0;
    float largestCell = 0;
    float templateCell = 0;
  };

  const AnswerLineDataClass& Grid() const { return board->Layout(); }

  Rect WorldRect(const engine::Transform& t) const {
    const auto corners = t.WorldCorners();
    return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
  }

  // The rows of column c are rows first .. first + count - 1 (the two-column grid's columns hold
  // the same number of rows).
  Shown Measure(const std::vector<std::u16string>& answers) const {
    const AnswerLineDataClass& grid = Grid();
    const bool dual = board->lineType == FeroltGameManager::LineEnum::Dual;
    const size_t perColumn = dual ? grid.RowCount() / 2 : grid.RowCount();
    Shown shown;
    shown.columns.resize(dual ? 2 : 1);
    for (size_t r = 0; r < answers.size() && r < grid.RowCount(); ++r)
      for (size_t c = 0; c < answers[r].size(); ++c) {
        const engine::SceneObject* cell = grid.Cell(r, c);
        EXPECT_TRUE(cell->ActiveInHierarchy()) << "row " << r << " cell " << c;
        shown.columns[r / perColumn].push_back(WorldRect(cell->GetTransform()));
      }
    const engine::Transform& panel = board->answersPanel->GetTransform();
    const float unit = panel.LossyScale().x;
    shown.margin = grid.margin * unit;
    shown.largestCell = grid.largestCell * unit;
    shown.templateCell = grid.Cell(0, 0)->GetTransform().Size().x;
    const Rect whole = WorldRect(panel);
    shown.area = {whole.min + Vector2{shown.margin, shown.margin}, whole.max - Vector2{shown.margin, shown.margin}};
    return shown;
  }

  // What every level's grid must satisfy.
  void ExpectSound(const Shown& shown, const std::string& level) const {
    const Rect screen{{0, 0}, kScreen};
    std::vector<Rect> all;
    for (const auto& column : shown.columns) all.insert(all.end(), column.begin(), column.end());
    ASSERT_FALSE(all.empty()) << level;
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_TRUE(shown.area.Contains(all[i]))
          << level << ": cell " << Describe(all[i]) << " leaves the grid's area " << Describe(shown.area);
      EXPECT_TRUE(screen.Contains(all[i])) << level << ": cell " << Describe(all[i]) << " leaves the screen";
      EXPECT_NEAR(all[i].Width(), all[0].Width(), kTolerance) << level << ": every cell has one size";
      EXPECT_LE(all[i].Width(), shown.largestCell + kTolerance) << level;
      for (size_t j = i + 1; j < all.size(); ++j)
        EXPECT_FALSE(all[i].Overlaps(all[j]))
            << level << ": cells " << Describe(all[i]) << " and " << Describe(all[j]) << " overlap";
    }
  }
};

Rect Bounds(const std::vector<Rect>& cells) {
  Rect bounds = cells.front();
  for (const Rect& cell : cells) bounds.Include(cell);
  return bounds;
}

struct GridCase {
  const char* name;
  std::vector<std::u16string> answers;
  size_t columns;
};

}  // namespace

TEST_F(AnswerGridTest, EveryKindOfLevelFillsItsAreaInsideTheMargin) {
  const BoardLimits limits;
  const auto longest = static_cast<size_t>(limits.lineOfItemsCount);
  const std::vector<GridCase> cases = {
      {"few short words", {u"ab", u"ba", u"abc"}, 1},
      {"five words of seven letters", Words({7, 7, 7, 7, 7}), 1},
      {"five of the longest words", Words(std::vector<size_t>(5, longest)), 1},
      {"six answers", Words({3, 3, 3, 3, 3, 5}), 2},
      {"seven answers", Words({3, 3, 3, 4, 4, 4, 7}), 2},
      {"every row of the longest words", Words(std::vector<size_t>(static_cast<size_t>(limits.dualLineRows), longest)),
       2},
  };
  for (const GridCase& level : cases) {
    SCOPED_TRACE(level.name);
    const auto content = Level(level.answers);
    Play(content);
    const Shown shown = Measure(level.answers);
    ASSERT_EQ(shown.columns.size(), level.columns);
    ExpectSound(shown, level.name);

    // The grid is as large as it may be: it reaches the area on one side or its cells are the
    // largest allowed.
    std::vector<Rect> all;
    for (const auto& column : shown.columns) all.insert(all.end(), column.begin(), column.end());
    const Rect grid = Bounds(all);
    const bool fillsWidth = std::abs(grid.Width() - shown.area.Width()) < 0.5f;
    const bool fillsHeight = std::abs(grid.Height() - shown.area.Height()) < 0.5f;
    const bool largest = std::abs(all.front().Width() - shown.largestCell) < 0.5f;
    EXPECT_TRUE(fillsWidth || fillsHeight || largest)
        << "grid " << Describe(grid) << " in " << Describe(shown.area) << ", cells " << all.front().Width();
    EXPECT_NEAR(grid.Centre().x, shown.area.Centre().x, 0.5f) << "the grid stands in the middle";

    // Each column stands in the middle of the height, the one with fewer rows too; the first rows
    // stay in the left column.
    for (const auto& column : shown.columns) EXPECT_NEAR(Bounds(column).Centre().y, shown.area.Centre().y, 0.5f);
    if (level.columns == 2) {
      EXPECT_LT(Bounds(shown.columns[0]).max.x, Bounds(shown.columns[1]).min.x);
    }
  }
}

TEST_F(AnswerGridTest, FewShortWordsGetCellsLargerThanTheTemplatesButNoLargerThanTheLargest) {
  const auto level = Level({u"abc", u"cab"});
  Play(level);
  const Shown shown = Measure(level.answers);
  ExpectSound(shown, "two short words");
  const float cell = shown.columns[0][0].Width();
  EXPECT_GT(cell, shown.templateCell * 1.2f);
  EXPECT_NEAR(cell, shown.largestCell, 0.5f) << "two short words do not grow past the largest cell";
}

TEST_F(AnswerGridTest, TheShorterColumnsRowsKeepTheFullColumnsPitch) {
  const std::vector<std::u16string> answers = Words({3, 3, 3, 4, 4, 4, 6});
  const auto level = Level(answers);
  Play(level);
  const Shown shown = Measure(answers);
  ASSERT_EQ(shown.columns.size(), 2u);
  // Rows 5 and 6 in the right column: their cells stand one row pitch apart, as rows 0 and 1 do.
  const auto rowTop = [&](size_t column, size_t index) {
    return shown.columns[column][index].max.y;  // the first cell of the row
  };
  const float leftPitch = rowTop(0, 0) - rowTop(0, 3);   // row 0 has three cells: index 3 is row 1
  const float rightPitch = rowTop(1, 0) - rowTop(1, 4);  // row 5 has four cells: index 4 is row 6
  EXPECT_GT(leftPitch, shown.columns[0][0].Height());
  EXPECT_NEAR(rightPitch, leftPitch, kTolerance);
}

TEST_F(AnswerGridTest, EveryShippedLevelLaysOutInsideTheScreen) {
  auto loaded = ContentLoader::LoadSeasons(std::filesystem::path(TAVRO_SOURCE_ASSETS) / "content" /
                                           std::string(ContentLoader::SeasonsFileName));
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().Describe();
  const std::vector<SeasonGameClass>& seasons = loaded.Value();
  ASSERT_FALSE(seasons.empty());
  Play(seasons.front().Levels.front());  // the panel finishes its show animation once
  for (size_t s = 0; s < seasons.size(); ++s)
    for (size_t l = 0; l < seasons[s].Levels.size(); ++l) {
      const LevelDataClass& level = seasons[s].Levels[l];
      board->InitLevel(seasons[s], level);
      board->answersPanel->GetTransform().SetLocalScale({1, 1, 1});  // as at the end of the show animation
      ExpectSound(Measure(level.answers), "season " + std::to_string(s) + " level " + std::to_string(l));
      if (HasFailure()) return;
    }
}
