/*
 * Plays a level to one of six endings, then compares the rectangles of the visible result boxes
 * with a table recorded for that ending. FinishTheCase drives the game to the ending and lets the
 * show finish, Measure reads the boxes in the order of kBoxes, and the test walks measured and
 * expected rows side by side. The expected tables must therefore keep the order of kBoxes and
 * leave out the boxes that are hidden. On a mismatch the measured table is printed in the form of
 * the expected ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/core/SceneObject.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

// Where a box of the result that is shown stands on the canvas once the show has ended: its
// rectangle in canvas units. The canvas is 1080 x 1920 whatever the window (a window shows it scaled to fit),
// so this holds for every window size.
struct Placed {
  // Measure copies this pointer from kBoxes and does not own the text; the tables point at their
  // own literals, so names are compared by content and not by address.
  const char* box;
  float left = 0, bottom = 0, right = 0, top = 0;
};

// The boxes of the pop-up, named from the panel; the first name is found anywhere under it, so that
// the record holds however the boxes are grouped.
constexpr const char* kBoxes[] = {"",
                                  "Bubbles",
                                  "Sparkles",
                                  "Title",
                                  "Season",
                                  "Season/Text",
                                  "Season/Bonus",
                                  "Season/Bonus/Amount",
                                  "Reward",
                                  "Reward/Coin",
                                  "Reward/Text",
                                  "Finale",
                                  "Finale/Text",
                                  "Finale/Totals",
                                  "NextLevel",
                                  "Home",
                                  "Share"};

// Picks the route FinishTheCase takes. The two replay endings share a beginning and part after the
// replayed level; the two season endings differ only in the bonus set before the level is
// finished.
enum class Ending { Ordinary, Replayed, ReplayedThenPaid, SeasonsLast, SeasonsLastWithoutBonus, GamesLast };

struct LayoutCase {
  // Also becomes the suffix of the test's name, so it must be unique and made of characters
  // GoogleTest accepts there.
  const char* name;
  Ending ending;
  std::vector<Placed> expected;  // the boxes shown, in the order of kBoxes; any other is hidden
};

// GoogleTest finds this by argument lookup and prints the name for a parameter in place of its raw
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// Searches depth first and returns the first match, going through a child's whole subtree before
// its next sibling. The root itself is not compared, and null comes back when nothing under it has
// the name.
const engine::SceneObject* FindUnder(const engine::SceneObject& root, std::string_view name) {
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    const engine::SceneObject& child = *root.Child(i);
    if (child.Name() == name) return &child;
    if (const engine::SceneObject* found = FindUnder(child, name)) return found;
  }
  return nullptr;
}

class ResultLayout : public GameScenario, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void FinishTheCase(Ending ending) {
    // The seasons are read from the content so that the game's last level follows the data; only
    // GamesLast uses the result.
    const auto seasons =
        ContentLoader::LoadSeasons(ContentLoader::DefaultContentDir() / ContentLoader::SeasonsFileName);
    ASSERT_TRUE(seasons.Ok()) << seasons.Error().Describe();
    const auto lastSeason = static_cast<int32_t>(seasons.Value().size()) - 1;
    switch (ending) {
      case Ending::Ordinary:
        StartAt(0, 2);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(FinishCurrentLevel());
        break;
      case Ending::Replayed:
      case Ending::ReplayedThenPaid:
        StartAt(0, 3);
        ASSERT_NO_FATAL_FAILURE(Start());
        // The scenario starts at level 3 of the season, so opening level 2 from the list plays one
        // that lies before it.
        ASSERT_NO_FATAL_FAILURE(OpenLevelFromList(2));
        ASSERT_NO_FATAL_FAILURE(FindAllAnswers());
        if (ending == Ending::Replayed) break;
        // Goes on from the replay's result, by way of the level list, to a level that is finished
        // in the ordinary way. The same pop-up is thus measured on its second show, after the
        // first one stood without its reward.
        TapWhenReady(std::string(kPanelPath) + "/NextLevel");
        ASSERT_TRUE(driver->StepUntil([] { return SelectLevelPageController::Instance()->show(); }, 3));
        ASSERT_NO_FATAL_FAILURE(FinishCurrentLevel());
        break;
      case Ending::SeasonsLast:
      case Ending::SeasonsLastWithoutBonus:
        StartAt(3, 19);
        ASSERT_NO_FATAL_FAILURE(Start());
        // Has to come after Start, when the progress is in place, and before the level is
        // finished, which is when the result is shown.
        if (ending == Ending::SeasonsLastWithoutBonus) Progress().Seasons[3].rewardCoin = 0;
        ASSERT_NO_FATAL_FAILURE(FinishCurrentLevel());
        break;
      case Ending::GamesLast:
        // Both arguments are zero-based, hence one less than each count: with 5 seasons and 20
        // levels in the last, this would be StartAt(4, 19).
        StartAt(lastSeason, static_cast<int32_t>(seasons.Value().back().Levels.size()) - 1);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(FinishCurrentLevel());
        break;
    }
    driver->StepSeconds(1);  // the show has ended: the pop-up stands at its full size
  }

  // Returns rows only for boxes that are active in the hierarchy. A missing panel gives an empty
  // table, which the test then reports as a difference in size.
  static std::vector<Placed> Measure() {
    const engine::SceneObject* panel = PointerDriver::Find(kPanelPath);
    std::vector<Placed> placed;
    if (!panel) return placed;
    for (const char* box : kBoxes) {
      const std::string_view path(box);
      const size_t slash = path.find('/');
      // Only the first name is searched for at any depth; the rest is a fixed path from there.
      // "Season/Bonus/Amount" splits at 6 into "Season" for FindUnder and "Bonus/Amount" for Find.
      // Without a slash, substr(0, npos) keeps the whole name.
      const engine::SceneObject* object = path.empty() ? panel : FindUnder(*panel, path.substr(0, slash));
      if (object && slash != std::string_view::npos) object = object->Find(path.substr(slash + 1));
      // Asks for the whole hierarchy and not just the object's own flag, so a box inside a hidden
      // parent is left out too.
      if (!object || !object->ActiveInHierarchy()) continue;
      const auto corners = object->GetTransform().WorldCorners();
      Placed p{box};
      // Both extremes start from a real corner, since starting from zero would stretch a box lying
      // wholly at positive coordinates down to the origin.
      p.left = p.right = corners[0].x;
      p.bottom = p.top = corners[0].y;
      for (const auto& c : corners) {
        p.left = std::min(p.left, c.x), p.right = std::max(p.right, c.x);
        p.bottom = std::min(p.bottom, c.y), p.top = std::max(p.top, c.y);
      }
      placed.push_back(p);
    }
    return placed;
  }

  // Writes rows as brace initialisers in the order left, bottom, right, top, the same shape as the
  // tables below.
  static std::string Describe(const std::vector<Placed>& table) {
    std::ostringstream out;
    for (const Placed& p : table) {
      out << "{\"" << p.box << "\", " << p.left << ", " << p.bottom << ", " << p.right << ", " << p.top << "},\n";
    }
    return out.str();
  }

  static constexpr const char* kPanelPath = "Canvas/Pages/ResultScreen/Content/Panel";
};

// The pop-up as it is authored, box by box.
const std::vector<Placed> kOrdinary = {{"", 90, 470, 990, 1450},
                                       {"Bubbles", 90, 470, 990, 1450},
                                       {"Sparkles", 120, 500, 960, 1420},
                                       {"Title", 140, 1190, 940, 1370},
                                       {"Reward", 290, 990, 790, 1150},
                                       {"Reward/Coin", 615, 1015, 725, 1125},
                                       {"Reward/Text", 330, 1005, 630, 1135},
                                       {"NextLevel", 230, 770, 850, 920},
                                       {"Home", 230, 570, 530, 700},
                                       {"Share", 550, 570, 850, 700}};

// No Reward here: its height of 160 and the gap of 40 above it are gone, so the panel shrinks from
// 980 to 780. It stays centred at 960, which brings the title down by 100 and the buttons up by
// 100.
const std::vector<Placed> kReplayed = {{"", 90, 570, 990, 1350},           {"Bubbles", 90, 570, 990, 1350},
                                       {"Sparkles", 120, 600, 960, 1320},  {"Title", 140, 1090, 940, 1270},
                                       {"NextLevel", 230, 870, 850, 1020}, {"Home", 230, 670, 530, 800},
                                       {"Share", 550, 670, 850, 800}};

// Season adds its height of 220 and a gap of 30, so the panel grows from 980 to 1230, or 125 at
// either end: the title's bottom goes from 1190 to 1315 and NextLevel's from 770 to 645.
const std::vector<Placed> kSeasonsLast = {{"", 90, 345, 990, 1575},
                                          {"Bubbles", 90, 345, 990, 1575},
                                          {"Sparkles", 120, 375, 960, 1545},
                                          {"Title", 140, 1315, 940, 1495},
                                          {"Season", 140, 1065, 940, 1285},
                                          {"Season/Text", 150, 1175, 930, 1275},
                                          {"Season/Bonus", 150, 1075, 930, 1165},
                                          {"Season/Bonus/Amount", 140, 1075, 450, 1165},
                                          {"Reward", 290, 865, 790, 1025},
                                          {"Reward/Coin", 615, 890, 725, 1000},
                                          {"Reward/Text", 330, 880, 630, 1010},
                                          {"NextLevel", 230, 645, 850, 795},
                                          {"Home", 230, 445, 530, 575},
                                          {"Share", 550, 445, 850, 575}};

// The rows of kSeasonsLast less Season/Bonus and its Amount. Season keeps its height of 220, so no
// other box moves.
const std::vector<Placed> kSeasonsLastWithoutBonus = {
    {"", 90, 345, 990, 1575},          {"Bubbles", 90, 345, 990, 1575},      {"Sparkles", 120, 375, 960, 1545},
    {"Title", 140, 1315, 940, 1495},   {"Season", 140, 1065, 940, 1285},     {"Season/Text", 150, 1175, 930, 1275},
    {"Reward", 290, 865, 790, 1025},   {"Reward/Coin", 615, 890, 725, 1000}, {"Reward/Text", 330, 880, 630, 1010},
    {"NextLevel", 230, 645, 850, 795}, {"Home", 230, 445, 530, 575},         {"Share", 550, 445, 850, 575}};

// Finale stands in place of both Season and Reward. Compared with kReplayed it adds 520 of height
// and a gap of 40, taking the panel from 780 to 1340.
const std::vector<Placed> kGamesLast = {{"", 90, 290, 990, 1630},
                                        {"Bubbles", 90, 290, 990, 1630},
                                        {"Sparkles", 120, 320, 960, 1600},
                                        {"Title", 140, 1370, 940, 1550},
                                        {"Finale", 130, 810, 950, 1330},
                                        {"Finale/Text", 140, 1210, 940, 1310},
                                        {"Finale/Totals", 150, 860, 930, 1180},
                                        {"NextLevel", 230, 590, 850, 740},
                                        {"Home", 230, 390, 530, 520},
                                        {"Share", 550, 390, 850, 520}};

// Every box of the result stands where the authored layout puts it for what the level's end shows:
// the coins or none, the season's end with its bonus or without, the game's end; a hidden box leaves
// no room behind, and a pop-up that closed up for a replay opens up again for a level that pays.
TEST_P(ResultLayout, EveryBoxStandsWhereTheLayoutPutsIt) {
  const LayoutCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(FinishTheCase(c.ending));
  const std::vector<Placed> actual = Measure();
  // Fatal, because the loop below indexes the expected rows by the measured count. It returns
  // before the dump at the end, so it carries its own.
  ASSERT_EQ(actual.size(), c.expected.size()) << Describe(actual);
  constexpr float kTolerance = 0.01f;
  for (size_t i = 0; i < actual.size(); ++i) {
    const Placed &a = actual[i], &e = c.expected[i];
    SCOPED_TRACE(e.box);
    // Fatal as well: once the names differ, the rows are out of step and their coordinates can't
    // be compared.
    ASSERT_STREQ(a.box, e.box) << "another box is shown";
    EXPECT_NEAR(a.left, e.left, kTolerance);
    EXPECT_NEAR(a.bottom, e.bottom, kTolerance);
    EXPECT_NEAR(a.right, e.right, kTolerance);
    EXPECT_NEAR(a.top, e.top, kTolerance);
  }
  // Prints the whole table once after the separate edge failures, so a moved box can be seen
  // together with its neighbours.
  if (HasFailure()) ADD_FAILURE() << "measured:\n" << Describe(actual);
}

// ReplayedThenPaid expects the very table of Ordinary: a pop-up that has been shown without its
// reward must open to the same places as one shown for the first time.
INSTANTIATE_TEST_SUITE_P(
    Endings, ResultLayout,
    ::testing::Values(LayoutCase{"Ordinary", Ending::Ordinary, kOrdinary},
                      LayoutCase{"Replayed", Ending::Replayed, kReplayed},
                      LayoutCase{"ReplayedThenPaid", Ending::ReplayedThenPaid, kOrdinary},
                      LayoutCase{"SeasonsLast", Ending::SeasonsLast, kSeasonsLast},
                      LayoutCase{"SeasonsLastWithoutBonus", Ending::SeasonsLastWithoutBonus, kSeasonsLastWithoutBonus},
                      LayoutCase{"GamesLast", Ending::GamesLast, kGamesLast}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

}  // namespace
