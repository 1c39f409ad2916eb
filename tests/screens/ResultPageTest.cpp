/*
 * Plays levels through the game's own screens and checks what the result pop-up shows, what a
 * finished level pays and where the pop-up's buttons lead. The base fixture supplies control
 * paths, geometry and the state of the cover, a derived one adds label texts and a stacking check,
 * and a table of cases runs on top of that. A typical test places the player with StartAt before
 * Start, notes the coins, finishes a level and steps the driver through the show animation and the
 * coin flight. Payment, cover and level list change at different moments of that run, so the step
 * lengths and the order of the checks matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/FeroltGameManager.h"
#include "content/ContentLoader.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/TextLabel.h"
#include "frame/UIManager.h"
#include "screens/RatePopUpController.h"
#include "screens/ResultPageController.h"
#include "screens/SelectLevelPageController.h"
#include "support/GameScenario.h"
#include "support/HeldLogSync.h"
#include "toolkit/PersianTextFixHelper.h"

using namespace TavroWordGame;

namespace {

// Ends in a slash so that Path can append a control's name directly; Panel strips the slash again
// to find the panel itself.
constexpr const char* kPanel = "Canvas/Pages/ResultScreen/Content/Panel/";

class ResultPage : public GameScenario {
 protected:
  static std::string Path(const char* control) { return std::string(kPanel) + control; }
  ResultPageController& Result() { return *ResultPageController::Instance(); }
  SelectLevelPageController& List() { return *SelectLevelPageController::Instance(); }
  bool RewardShown() { return PointerDriver::IsShown(Path("Reward")); }
  // Call it only while the scene holds the panel, since the result of the search is dereferenced
  // as it is.
  static const engine::SceneObject& Panel() {
    return *PointerDriver::Find(std::string(kPanel).substr(0, std::string(kPanel).size() - 1));
  }
  // The top and bottom of an object's rectangle in the pop-up's own units, whatever its show
  // animation does to the pop-up's scale.
  static std::pair<float, float> Span(const engine::SceneObject& object) {
    const engine::Transform& panel = Panel().GetTransform();
    // The start values lie far outside the layout, so the first corner replaces both. Taking the
    // extremes of all corners makes the result independent of the order in which WorldCorners
    // lists them.
    float top = -1e9f, bottom = 1e9f;
    for (const auto& corner : object.GetTransform().WorldCorners()) {
      const float y = panel.InverseTransformPoint(corner).y;
      top = std::max(top, y), bottom = std::min(bottom, y);
    }
    return {top, bottom};
  }
  std::string RewardText() {
    return engine::Utf16ToUtf8(PointerDriver::Find(Path("Reward/Text"))->GetComponent<engine::TextLabel>()->Text());
  }
  static constexpr const char* kCover = "Canvas/Overlay/UIManager/BlackScreen";
  bool Covered() { return PointerDriver::IsShown(kCover); }
  // Tells a cover that comes on from one that goes off: the tests compare it with "Show" and
  // "Hide", a difference that Covered, which sees only visibility, cannot report.
  std::string CoverState() { return PointerDriver::Find(kCover)->GetComponent<engine::Animator>()->CurrentState(); }

  // Finishes the level (a level without a tutorial) and presses Next level before or after the end of
  // the result's show animation: it is paid exactly once either way.
  void NextLevelPaysOnce(bool beforeTheEnd) {
    // Indices count from zero, so this is season 0, level 2, and the position expected at the end
    // is (0, 3).
    StartAt(0, 2);
    Start();
    // The balance and the reward are read before the level ends, because CurrentLevel names the
    // next level once the progress has moved on.
    const int32_t coins = Coins();
    const int32_t reward = Progress().CurrentLevel().rewardCoin;
    FinishCurrentLevel();
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(RewardText(), "+ " + std::to_string(reward));
    if (beforeTheEnd) {
      // The press has to come while the show animation still runs; the other branch finds the
      // level paid after 0.7 s.
      TapWhenReady(Path("NextLevel"), 0.3f);
      EXPECT_EQ(Coins(), coins + reward) << "paid by Next level";
      EXPECT_FALSE(Result().show());
      EXPECT_TRUE(Covered());
      EXPECT_FALSE(List().show()) << "the map waits for the coins to land";
      ASSERT_TRUE(driver->StepUntil([&] { return List().show(); }, 3));
      EXPECT_EQ(engine::Utf16ToUtf8(PointerDriver::Find(std::string(GamePath) + "CoinPanel/Count")
                                        ->GetComponent<engine::TextLabel>()
                                        ->Text()),
                std::to_string(coins + reward))
          << "the game page's counter is counted up once the coins have landed";
    } else {
      driver->StepSeconds(0.7f);
      EXPECT_EQ(Coins(), coins + reward) << "paid when the show animation ends";
      // Waiting until the cover is off lets the coin flight finish, so this press meets a result
      // that has nothing left to pay.
      ASSERT_TRUE(driver->StepUntil([&] { return !Covered(); }, 3));
      TapWhenReady(Path("NextLevel"));
      ASSERT_TRUE(driver->StepUntil([&] { return List().show(); }, 3));
    }
    // Two more seconds give a second payment time to show itself; the balance must still be a
    // single reward above the start.
    driver->StepSeconds(2);
    EXPECT_EQ(Coins(), coins + reward);
    EXPECT_EQ(Current(), std::make_pair(0, 3));
    // The stored index is checked beside the position in memory, so progress that moved on without
    // being saved fails here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SeasonsProfile::LevelIndexKEY), 3);
    EXPECT_EQ(List().SeasonNow(), 0);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Clicks().back(), "ClickedOn:ResultScreen:NextLevel");
  }
};

// The level pays once the store's worker has synced its commit: with the disk held, the frames go
// on under the cover and the coins neither fly nor count up; once the sync is done, they do.
TEST_F(ResultPage, NextLevelPaysOnlyOnceTheLevelIsDurable) {
  StartAt(0, 2);
  Start();
  const int32_t coins = Coins();
  const int32_t reward = Progress().CurrentLevel().rewardCoin;
  // Reads the counter on the game page rather than the balance. The two differ for a while: the
  // counter keeps the old total until the coins have landed.
  const auto counter = [] {
    return engine::Utf16ToUtf8(
        PointerDriver::Find(std::string(GamePath) + "CoinPanel/Count")->GetComponent<engine::TextLabel>()->Text());
  };
  // One active item of the coin effect is enough to count as a flight.
  const auto flying = [] {
    const UIManager& overlay = *UIManager::Instance();
    for (size_t i = 0; i < overlay.CoinEffect.ItemCount(); ++i)
      if (overlay.CoinEffect.Item(i)->ActiveSelf()) return true;
    return false;
  };
  FinishCurrentLevel();
  {
    // While this object holds the disk, a commit can be written but not synced. The checks from
    // the tap down to Release look at exactly that gap.
    HeldLogSync disk([] { engine::PlayerPrefs::Store().FinishKeeping(); });
    TapWhenReady(Path("NextLevel"), 0.3f);
    // Less than the half second after which the frame itself would wait for the disk.
    EXPECT_FALSE(driver->StepUntil(flying, 0.2f)) << "the coins wait for the sync";
    // Still pending, although the next check reads the new level from the file: written and synced
    // are two separate stages.
    EXPECT_TRUE(engine::PlayerPrefs::SavePending());
    // A second store opened on the same file reads what is on disk, not what the running store
    // keeps in memory.
    EXPECT_EQ(engine::PreferenceStore::Open(Folder() / "prefs.db")->GetInt(SeasonsProfile::LevelIndexKEY), 3)
        << "the commit is written";
    EXPECT_TRUE(Covered());
    EXPECT_FALSE(List().show()) << "no coins have landed";
    EXPECT_EQ(counter(), std::to_string(coins));
    disk.Release();
    // Blocks until the worker has synced, so the one second allowed for the flight below is spent
    // on frames and not on the disk.
    engine::PlayerPrefs::Store().WaitForLogSync();
  }
  EXPECT_TRUE(driver->StepUntil(flying, 1));
  ASSERT_TRUE(driver->StepUntil([&] { return List().show(); }, 3));
  EXPECT_EQ(counter(), std::to_string(coins + reward));
  EXPECT_EQ(Current(), std::make_pair(0, 3));
}

// From the last word's letters landing, the result's buttons can be pressed within 1.5 s, with
// nothing over them, while the level still waits its fixed second and pays at the end of the show.
TEST_F(ResultPage, TheResultCanBePressedSoonAfterTheLastLettersLand) {
  StartAt(0, 2);
  Start();
  ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << autoPlayer->Problem();
  const FeroltGameManager& board = *FeroltGameManager::Instance();
  const LevelDataClass& level = *board.levelData();
  // The condition row + 1 < size leaves the last answer untraced, so that the test can trace it by
  // hand and time its letters. With four answers, rows 0 to 2 are played here.
  for (size_t row = 0; row + 1 < level.answers.size(); ++row) ASSERT_TRUE(autoPlayer->TraceAnswer(level, row));
  // Lets the effects of the earlier words run out, so that the letters in flight further down
  // belong to the last word alone.
  driver->StepSeconds(2);
  const int32_t coins = Coins();
  const size_t last = level.answers.size() - 1;
  // Picks one letter object for each character of the answer, in the order of the word. An object
  // already taken is skipped, so a repeated character gets an object of its own: for "ABA" over A,
  // B, A the first A takes object 0 and the second takes object 2.
  std::vector<const engine::SceneObject*> letters;
  for (char16_t letter : level.answers[last])
    for (size_t k = 0; k < board.words().size(); ++k)
      if (board.WordsTxt[k]->Text() == std::u16string(1, letter) &&
          std::find(letters.begin(), letters.end(), &board.WordsAnimator[k]->GameObject()) == letters.end()) {
        letters.push_back(&board.WordsAnimator[k]->GameObject());
        break;
      }
  ASSERT_TRUE(driver->Trace(letters)) << driver->LastProblem();
  // Measured in unscaled time, which the game's time scale does not stretch or stop. All later
  // times count from the release of the trace.
  const float released = engine::Time::UnscaledTime();
  const auto since = [&] { return engine::Time::UnscaledTime() - released; };

  ASSERT_TRUE(driver->StepUntil([&] { return board.WordsEffect.InFlight() == 0; }, 3));
  const float landed = since();
  // Being shown is not enough for a press: the button must also be reachable, which fails while
  // something else lies over it. Find may return null, so that is tested first.
  const auto nextReachable = [&] {
    const engine::SceneObject* next = PointerDriver::Find(Path("NextLevel"));
    return next && PointerDriver::IsReachable(*next);
  };
  ASSERT_TRUE(driver->StepUntil([&] { return Result().show() && nextReachable(); }, 3));
  const float pressable = since();
  EXPECT_LE(pressable - landed, 1.5f) << "landed at " << landed << " s, pressable at " << pressable << " s";
  // The letters are marked at 0.05 s each, and only then do the fixed second and nextLevelDelay
  // run. For a five-letter answer the earliest moment is 0.25 + 1 + nextLevelDelay, less 0.02 s of
  // tolerance because time advances in frames.
  const float marked = 0.05f * static_cast<float>(level.answers[last].size());
  EXPECT_GE(pressable, marked + 1 + board.nextLevelDelay - 0.02f) << "the level's end waits its second";

  EXPECT_EQ(Coins(), coins) << "nothing is paid before the show animation ends";
  // The payment itself marks the end of the show animation, so the checks that follow look at the
  // result while the flight has just begun.
  ASSERT_TRUE(driver->StepUntil([&] { return Coins() > coins; }, 1));
  EXPECT_TRUE(Covered()) << "the coins fly";
  EXPECT_TRUE(nextReachable()) << "under the flight the buttons still answer";
  TapWhenReady(Path("NextLevel"), 0);
  EXPECT_FALSE(Result().show());
  ASSERT_TRUE(driver->StepUntil([&] { return List().show(); }, 3));
  EXPECT_EQ(Current(), std::make_pair(0, 3));
}

TEST_F(ResultPage, NextLevelBeforeTheShowEndsPaysOnce) { NextLevelPaysOnce(true); }
TEST_F(ResultPage, NextLevelAfterTheShowEndedPaysOnce) { NextLevelPaysOnce(false); }

// Next level pays on the press itself when it comes early, but Home gives up the payment and the
// step to the next level.
TEST_F(ResultPage, HomeBeforeTheShowEndsPaysNothing) {
  StartAt(0, 2);
  Start();
  const int32_t coins = Coins();
  // Keeps the address and not a copy: two levels could hold equal values, but equal pointers prove
  // that it is the very same entry.
  const LevelDataClass* level = &Progress().CurrentLevel();
  FinishCurrentLevel();
  TapWhenReady(Path("Buttons/Home"), 0.3f);
  // Long enough for the show animation to have ended, so a payment that Home failed to stop would
  // have arrived.
  driver->StepSeconds(2);
  EXPECT_FALSE(Result().show());
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(&Progress().CurrentLevel(), level) << "the level stays current";
  EXPECT_EQ(Clicks().back(), "ClickedOn:ResultScreen:Home");
}

// The player stands at level 3 and plays level 2 again. The finished level is not the current one,
// so it neither pays nor moves the position.
TEST_F(ResultPage, AReplayedLevelPaysNothing) {
  StartAt(0, 3);
  Start();
  const int32_t coins = Coins();
  OpenLevelFromList(2);
  FindAllAnswers();
  EXPECT_FALSE(RewardShown());
  driver->StepSeconds(1);
  EXPECT_FALSE(Covered()) << "nothing flies";
  TapWhenReady(Path("NextLevel"));
  // Checked right after the tap, without StepUntil: there are no coins to wait for, so the list
  // opens at once, unlike after a level that pays.
  EXPECT_TRUE(List().show()) << "straight back to the list of the season";
  driver->StepSeconds(1);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Current(), std::make_pair(0, 3));
}

// Without the coin box the pop-up closes up: no gap between the title and Next level; a level that
// pays afterwards has the box and the authored layout back.
TEST_F(ResultPage, AReplayedLevelsResultHasNoGapWhereTheCoinBoxWas) {
  // Gives the centre of a control: a box from 100 down to 60 yields 80. The test uses only
  // differences and comparisons of these centres, so the position of the panel's origin does not
  // matter.
  const auto y = [](const char* control) {
    const auto [top, bottom] = Span(*PointerDriver::Find(Path(control)));
    return (top + bottom) / 2;
  };
  const auto panelHeight = [] { return Panel().GetTransform().SizeDelta().y; };
  StartAt(0, 3);
  Start();
  OpenLevelFromList(2);
  FindAllAnswers();
  ASSERT_FALSE(RewardShown());
  // Taken while the Reward box is hidden, these three values are the closed layout with which the
  // paid one is compared below. They must be read before the tap leaves the result.
  const float closedGap = y("Title") - y("NextLevel");
  const float closedHeight = panelHeight();
  const float closedButtons = y("NextLevel") - y("Buttons/Home");
  TapWhenReady(Path("NextLevel"));
  ASSERT_TRUE(List().show());

  // Finishes the current level in the same scene, so the pop-up has to undo the closed layout that
  // the replay left behind.
  FinishCurrentLevel();
  ASSERT_TRUE(RewardShown());
  const float boxHeight = PointerDriver::Find(Path("Reward"))->GetTransform().SizeDelta().y;
  EXPECT_GT(y("Title"), y("Reward"));
  EXPECT_GT(y("Reward"), y("NextLevel"));
  // Greater or equal, because the room may include spacing around the box: with a box 100 high,
  // gaps of 150 closed and 270 open pass, since 120 is at least 100.
  EXPECT_GE(y("Title") - y("NextLevel") - closedGap, boxHeight) << "the box's room was taken out";
  // The panel grows by the same amount by which the title and Next level move apart; in the
  // example above it must be 120 taller.
  EXPECT_FLOAT_EQ(panelHeight() - closedHeight, y("Title") - y("NextLevel") - closedGap);
  EXPECT_FLOAT_EQ(y("NextLevel") - y("Buttons/Home"), closedButtons) << "the buttons move together";
}

TEST_F(ResultPage, TheLastLevelOfTheGameStaysCurrent) {
  const auto seasons = ContentLoader::LoadSeasons(ContentLoader::DefaultContentDir() / ContentLoader::SeasonsFileName);
  ASSERT_TRUE(seasons.Ok()) << seasons.Error().Describe();
  // The last indices come from the content, so the test stays valid when seasons or levels are
  // added. Counting from zero, five seasons give 4.
  const auto last = static_cast<int32_t>(seasons.Value().size()) - 1;
  const auto lastLevel = static_cast<int32_t>(seasons.Value().back().Levels.size()) - 1;
  StartAt(last, lastLevel);
  Start();
  ASSERT_EQ(Current(), std::make_pair(last, lastLevel));
  const int32_t coins = Coins();
  FinishCurrentLevel();
  EXPECT_FALSE(RewardShown());
  // By now the show animation is over and the cover is already going off. A level with a successor
  // and a reward of 0 has its cover in "Show" at the same moment.
  driver->StepSeconds(0.7f);
  EXPECT_EQ(CoverState(), "Hide") << "the cover goes on and off at once";
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(Covered());
  TapWhenReady(Path("NextLevel"));
  ASSERT_TRUE(driver->StepUntil([&] { return List().show(); }, 3));
  EXPECT_EQ(List().SeasonNow(), last);
  EXPECT_EQ(Coins(), coins);
  // No level follows, so finishing this one leaves the position as it was.
  EXPECT_EQ(Current(), std::make_pair(last, lastLevel));
  ASSERT_TRUE(autoPlayer->OpenCurrentLevel()) << "it can be played again: " << autoPlayer->Problem();
}

TEST_F(ResultPage, TheLastLevelOfASeasonPaysTheSeasonToo) {
  // Level 19 is the last of season 3, so the position expected afterwards is the first level of
  // the next season, (4, 0).
  StartAt(3, 19);
  Start();
  const int32_t coins = Coins();
  // Both rewards are read before the finish, since both calls follow the current position. With 10
  // for the level and 50 for the season the box reads "+ 60", and both are paid in one go.
  const int32_t reward = Progress().CurrentLevel().rewardCoin + Progress().CurrentSeason().rewardCoin;
  FinishCurrentLevel();
  EXPECT_EQ(RewardText(), "+ " + std::to_string(reward));
  driver->StepSeconds(2);
  EXPECT_EQ(Coins(), coins + reward);
  EXPECT_EQ(Current(), std::make_pair(4, 0));
}

TEST_F(ResultPage, ALevelThatPaysNothingStillOpensTheNext) {
  StartAt(0, 2);
  Start();
  // Set in the loaded progress, after Start and before the level is finished, so the pop-up meets
  // a current level whose reward is 0.
  Progress().Seasons[0].Levels[2].rewardCoin = 0;
  const int32_t coins = Coins();
  FinishCurrentLevel();
  EXPECT_FALSE(RewardShown());
  driver->StepSeconds(0.7f);
  EXPECT_EQ(CoverState(), "Show") << "the coin flight runs all the same";
  driver->StepSeconds(2);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Current(), std::make_pair(0, 3));
}

TEST_F(ResultPage, ShareLeavesTheResultAndTheProgressAlone) {
  StartAt(0, 2);
  Start();
  FinishCurrentLevel();
  // After a second the show animation has ended and the level is paid, so the values noted next
  // already include the reward; Share must add nothing to them.
  driver->StepSeconds(1);
  const int32_t coins = Coins();
  const auto current = Current();
  TapWhenReady(Path("Buttons/Share"));
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(Result().show());
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Current(), current);
  EXPECT_EQ(Clicks().back(), "ClickedOn:ResultScreen:Share");
}

// The fourth exit asks for a rating; Yes opens the store page and is never asked again.
TEST_F(ResultPage, TheRatingRequestComesEveryFourthExitUntilRated) {
  StartAt(0, 2);
  Start();
  // Each pass finishes whatever level is current and leaves by Home. For exits 1 to 3 the
  // comparison expects the pop-up hidden, for exit 4 shown.
  for (int exit = 1; exit <= 4; ++exit) {
    SCOPED_TRACE(exit);
    FinishCurrentLevel();
    TapWhenReady(Path("Buttons/Home"));
    driver->StepSeconds(1);
    EXPECT_EQ(RatePopUpController::Instance()->show(), exit == 4);
  }
  TapWhenReady("Canvas/Pages/RatePopUp/Content/Panel/Yes");
  EXPECT_FALSE(RatePopUpController::Instance()->show());
  EXPECT_EQ(Clicks().back(), "ClickedOn:RatePopUp:Answer_True");
  // The address expected is the body of the share data, and the list must hold this single entry,
  // so opening the page twice would fail as well.
  EXPECT_EQ(test->Backend().OpenedUrls(), std::vector<std::string>{engine::Utf16ToUtf8(Database().Share.body)});
  EXPECT_FALSE(Database().Profile.AddShowRateCounter()) << "rated for good";
}

// What a right-to-left line reads, as the label is given it.
std::u16string Shown(std::u16string_view line) {
  // The loop tests for an empty string first, because back() on one is undefined; a line of spaces
  // alone comes out empty.
  std::u16string shown = PersianTextFixHelper::GetStringFixed(line, 0);
  while (!shown.empty() && shown.back() == u' ') shown.pop_back();
  return shown;
}

// One row of the table for ResultEnding. With replaySeason at -1 the test finishes the current
// level; otherwise season and level only place the player, and the level named by the two replay
// fields is played.
struct EndingCase {
  const char* name;
  int32_t season, level;      // the player's current level
  int32_t replaySeason = -1;  // else the level of this season that is played again
  int32_t replayLevel = -1;
  bool seasonBonusless = false;  // the season's bonus is authored as 0
  // The expected outcome, not part of the set-up: whether the Season box must be shown.
  bool seasonEnds = false;
};

class ResultBoxes : public ResultPage {
 protected:
  std::string Text(const char* control) {
    return engine::Utf16ToUtf8(PointerDriver::Find(Path(control))->GetComponent<engine::TextLabel>()->Text());
  }
  // Looks only at the panel's direct, active children and only at their vertical extent: each must
  // lie between the panel's top and bottom, and no two may share any height. Two boxes set side by
  // side would therefore count as overlapping and need a common parent.
  void ExpectStackedInsideThePanel() {
    const engine::SceneObject& panel = Panel();
    const auto [top, bottom] = Span(panel);
    std::vector<std::pair<float, float>> spans;  // top, bottom
    for (size_t i = 0; i < panel.ChildCount(); ++i) {
      const engine::SceneObject& child = *panel.Child(i);
      const bool decoration = child.Name() == "Sparkles" || child.Name() == "Bubbles";
      if (!child.ActiveSelf() || decoration) continue;
      spans.push_back(Span(child));
      EXPECT_LE(spans.back().first, top) << child.Name() << " sticks out at the top";
      EXPECT_GE(spans.back().second, bottom) << child.Name() << " sticks out at the bottom";
    }
    // Sorted by their tops from the highest down, the boxes need comparing only with the one
    // before. Spans (200, 150) and (140, 100) pass because 140 is below 150; edges that merely
    // touch fail, as the comparison is strict.
    std::sort(spans.begin(), spans.end(), std::greater<>());
    for (size_t i = 1; i < spans.size(); ++i) EXPECT_LT(spans[i].first, spans[i - 1].second) << "boxes overlap";
  }
};

// The season's end is named only on the newest open level that completes a season, with the bonus
// that the reward above holds; every box the pop-up shows is stacked inside it without overlap.
class ResultEnding : public ResultBoxes, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ResultEnding, NamesTheSeasonsEndOnlyWhenItIsFinished) {
  const EndingCase& c = GetParam();
  StartAt(c.season, c.level);
  Start();
  // Changed after Start, in the loaded seasons, and before the level is finished, so that the
  // pop-up is filled from the changed value.
  if (c.seasonBonusless) Progress().Seasons.at(static_cast<size_t>(c.season)).rewardCoin = 0;
  const int32_t coins = Coins();
  if (c.replaySeason >= 0) {
    // A fatal assertion inside a helper only returns from that helper. The wrapper ends this test
    // too, before it tries to open a level from a list that never appeared.
    ASSERT_NO_FATAL_FAILURE(WalkToLevelList(c.replaySeason));
    OpenLevelFromList(c.replayLevel);
    FindAllAnswers();
  } else {
    FinishCurrentLevel();
  }
  EXPECT_EQ(PointerDriver::IsShown(Path("Season")), c.seasonEnds);
  EXPECT_FALSE(PointerDriver::IsShown(Path("Finale"))) << "no season here is the last";
  ExpectStackedInsideThePanel();
  if (c.seasonEnds) {
    // Season 3 is «باران».
    ASSERT_EQ(c.season, 3);
    EXPECT_EQ(Text("Season/Text"), engine::Utf16ToUtf8(Shown(u"فصل باران تمام شد!")));
    const int32_t bonus = Progress().Seasons[3].rewardCoin;
    // The box itself stays when the bonus is 0; only its bonus line goes.
    EXPECT_EQ(PointerDriver::IsShown(Path("Season/Bonus")), bonus > 0);
    if (bonus > 0) {
      EXPECT_EQ(Text("Season/Bonus/Caption"), engine::Utf16ToUtf8(Shown(u"پاداش فصل:")));
      EXPECT_EQ(Text("Season/Bonus/Amount"), std::to_string(bonus));
    }
    // CurrentLevel still names the finished level here, because the show animation has not ended
    // yet; after the two seconds below it would name the next one. With a bonus of 0 the sum is
    // the level's reward alone.
    const int32_t paid = Progress().CurrentLevel().rewardCoin + bonus;
    EXPECT_EQ(RewardText(), "+ " + std::to_string(paid)) << "the reward holds the bonus, as before";
    driver->StepSeconds(2);
    EXPECT_EQ(Coins(), coins + paid) << "nothing is paid beyond the level and the season";
  }
}

// The last row puts the player at (4, 0) and plays level 19 of season 3 again, which must not
// announce the season's end a second time.
INSTANTIATE_TEST_SUITE_P(Levels, ResultEnding,
                         ::testing::Values(EndingCase{"Ordinary", 0, 2},
                                           EndingCase{"SeasonsLast", 3, 19, -1, -1, false, true},
                                           EndingCase{"SeasonsLastWithoutBonus", 3, 19, -1, -1, true, true},
                                           EndingCase{"SeasonsLastReplayed", 4, 0, 3, 19}),
                         [](const ::testing::TestParamInfo<EndingCase>& param) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and consist of letters, digits or underscores.
                           return std::string(param.param.name);
                         });

// The last level of the last season: no coins and no season's end, but the end of the game with what
// the player has done in it; Next level still goes back to the last season's list.
TEST_F(ResultBoxes, TheGamesLastLevelNamesTheEndWithTheTotals) {
  const auto seasons = ContentLoader::LoadSeasons(ContentLoader::DefaultContentDir() / ContentLoader::SeasonsFileName);
  ASSERT_TRUE(seasons.Ok()) << seasons.Error().Describe();
  // Totals over the whole content: standing at the last level and finishing it counts every level
  // as solved and every answer as found, though the test plays just this one.
  int64_t levels = 0, words = 0;
  for (const SeasonGameClass& season : seasons.Value())
    for (const LevelDataClass& level : season.Levels) {
      ++levels;
      words += static_cast<int64_t>(level.answers.size());
    }
  const auto last = static_cast<int32_t>(seasons.Value().size()) - 1;
  const auto lastLevel = static_cast<int32_t>(seasons.Value().back().Levels.size()) - 1;
  StartAt(last, lastLevel);
  Start();
  // Three different words make up the 3 expected in the line for extra words.
  for (const char16_t* word : {u"first", u"second", u"third"}) Progress().AddToExtraWordFinded(word);
  const int32_t coins = Coins();
  FinishCurrentLevel();
  ASSERT_TRUE(PointerDriver::IsShown(Path("Finale")));
  EXPECT_FALSE(PointerDriver::IsShown(Path("Season")));
  EXPECT_FALSE(RewardShown());
  EXPECT_EQ(Text("Finale/Text"), engine::Utf16ToUtf8(Shown(u"همه‌ی فصل‌ها تمام شد!")));
  // Each line goes through Shown on its own and the breaks are added afterwards, since Shown works
  // on a single line. The balance from before the finish fits the last line because this level
  // pays nothing.
  const std::u16string totals = Shown(u"مرحله‌های حل‌شده: " + engine::U16(std::to_string(levels))) +
                                u"\n" +
                                Shown(u"کلمه‌های پیداشده: " + engine::U16(std::to_string(words))) +
                                u"\n" + Shown(u"کلمه‌های اضافه: 3") + u"\n" +
                                Shown(u"سکه‌ها: " + engine::U16(std::to_string(coins)));
  EXPECT_EQ(Text("Finale/Totals"), engine::Utf16ToUtf8(totals));
  ExpectStackedInsideThePanel();

  ASSERT_TRUE(driver->StepUntil([&] { return !Covered(); }, 3));
  TapWhenReady(Path("NextLevel"));
  ASSERT_TRUE(driver->StepUntil([&] { return List().show(); }, 3));
  EXPECT_EQ(List().SeasonNow(), last);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Current(), std::make_pair(last, lastLevel));
}

}  // namespace
