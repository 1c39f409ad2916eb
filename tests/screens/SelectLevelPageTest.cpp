/*
 * Plays through the level list of a season in a running game and checks which levels it offers,
 * what a tap opens and where the back key leads. The fixture reads the buttons through the
 * controller and the rest through scene paths, and turns the button images into words so that a
 * whole season compares as one vector. Tests that need progress call StartAt before Start. Those
 * without it meet the first-start tutorial, which moves the first button out of its row for a
 * while.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/TutorialManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "screens/SelectLevelPageController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

class SelectLevelPage : public GameScenario {
 protected:
  SelectLevelPageController& List() { return *SelectLevelPageController::Instance(); }
  TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
  engine::Button& Button(int32_t level) { return *List().LevelButton(level); }
  std::string Caption(int32_t level) {
    // The caption is found by position, so the label has to stay the button's first child. UTF-8
    // lets it be compared with plain literals.
    return engine::Utf16ToUtf8(Button(level).GameObject().Child(0)->GetComponent<engine::TextLabel>()->Text());
  }
  std::string Sprite(int32_t level) { return Button(level).GetComponent<engine::Image>()->sprite.name; }
  float Scroll() {
    return PointerDriver::Find("Canvas/Pages/SelectLevel/Content/Panel/Scroll")
        ->GetComponent<engine::ScrollView>()
        ->VerticalNormalizedPosition();
  }
  // "open", "current" or "locked" for each level of the shown season, from the buttons' images.
  std::vector<std::string> States(size_t levels) {
    std::vector<std::string> states;
    for (size_t i = 0; i < levels; ++i) {
      const std::string sprite = Sprite(static_cast<int32_t>(i));
      // Any image other than the two named ones counts as locked, so a renamed sprite shows up
      // here as a locked level.
      states.push_back(sprite == "screens/level_open"      ? "open"
                       : sprite == "screens/level_current" ? "current"
                                                           : "locked");
    }
    return states;
  }
  // Builds the row that States should return. With open 2, current true and 5 levels it gives
  // open, open, current, locked, locked. When open equals levels, i never reaches open and no
  // entry can be current.
  static std::vector<std::string> Expected(size_t open, bool current, size_t levels) {
    std::vector<std::string> states(levels, "locked");
    for (size_t i = 0; i < levels; ++i) states[i] = i < open ? "open" : (i == open && current ? "current" : "locked");
    return states;
  }
};

TEST_F(SelectLevelPage, TheFirstStartPointsAtTheFirstLevel) {
  Start();
  ASSERT_TRUE(List().show());
  const SeasonGameClass& season = Progress().Seasons[0];
  EXPECT_EQ(States(season.Levels.size()), Expected(0, true, season.Levels.size()));
  EXPECT_EQ(Caption(0), engine::Utf16ToUtf8(season.Levels[0].name));
  // Only a level that can be played shows its name here; the nineteen locked ones after it show a
  // dash.
  for (int32_t i = 1; i < 20; ++i) EXPECT_EQ(Caption(i), "-") << i;
  EXPECT_NEAR(Scroll(), 1, 1e-3f) << "at the top";

  TutorialManager& tutorial = Tutorial();
  // The button is lifted some time after the list appears, so the hand is looked for after a
  // second of frames.
  driver->StepSeconds(1);
  EXPECT_TRUE(tutorial.HandShown());
  EXPECT_EQ(Button(0).GameObject().Parent(), &tutorial.TutorialLayer()->Owner());

  // The dimmer keeps the other levels out of reach; the current one opens and the button goes back
  // to its row.
  engine::SceneObject* row = Button(1).GameObject().Parent();
  EXPECT_FALSE(PointerDriver::IsReachable(Button(1).GameObject()));
  EXPECT_TRUE(Tutorial().Dimmed());
  ASSERT_TRUE(driver->Tap(Button(0).GameObject()));
  EXPECT_FALSE(List().show());
  // The row was read from button 1, which stays in place while button 0 hangs under the tutorial
  // layer. The index is checked as well as the parent, since a button put back at the end of the
  // row would have the right parent and the wrong place.
  EXPECT_EQ(Button(0).GameObject().Parent(), row);
  EXPECT_EQ(Button(0).GameObject().SiblingIndex(), 0);
  EXPECT_FALSE(tutorial.HandShown());
  EXPECT_FALSE(tutorial.Dimmed());
  EXPECT_EQ(Clicks(), std::vector<std::string>{"ClickedOn:SelectLevel:OpenLevel_0"});
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Game);
  EXPECT_FALSE(BackManager::Instance()->HaveAction());
}

TEST_F(SelectLevelPage, OpenCurrentAndLockedFollowTheProgress) {
  struct Case {
    int32_t season, level;  // the player's progress
    int32_t shown;          // the season listed
    bool openAll;
    size_t open;
    bool current;
    float scroll;
  };
  const Case cases[] = {
      {0, 10, 0, false, 10, true, 1},                                 // 10 is not past half of 20 levels
      {0, 11, 0, false, 11, true, 0},                                 // 11 is: the list is sent to its bottom
      {1, 0, 0, false, 20, false, 0},                                 // a finished season
      {1, 0, 1, false, 0, true, 1},   {0, 3, 1, true, 20, false, 0},  // every level of every season open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.season) + "/" + std::to_string(c.level) + " listing " + std::to_string(c.shown));
    // The framework calls these two only around the whole test, so each case restarts the game by
    // hand. The preferences are cleared before StartAt sets the progress, so that nothing from the
    // case before it counts.
    TearDown();
    SetUp();
    engine::PlayerPrefs::DeleteAll();
    StartAt(c.season, c.level);
    Start();
    // Set before Show, which fills the buttons. In the last case the player stands at level 3 of
    // season 0 and lists season 1, which would be locked without the flag; with it all 20 levels
    // are open and none is current.
    Database().Profile.OpenAllLevels = c.openAll;
    List().Show(c.shown);
    EXPECT_EQ(States(20), Expected(c.open, c.current, 20));
    EXPECT_EQ(engine::Utf16ToUtf8(PointerDriver::Find("Canvas/Pages/SelectLevel/Content/Panel/Title")
                                      ->GetComponent<engine::TextLabel>()
                                      ->Text()),
              engine::Utf16ToUtf8(Progress().Seasons[static_cast<size_t>(c.shown)].name));
    // The images and the title are compared as soon as Show returns, the scroll position only
    // after one more frame.
    test->Step();
    EXPECT_NEAR(Scroll(), c.scroll, 1e-3f);
  }
}

TEST_F(SelectLevelPage, ButtonsPastTheLastLevelAreHidden) {
  Start();
  // Six levels fill the first row of four and two places of the second, hence b < 2 below. The
  // remaining three rows hold no level and are hidden as a whole.
  Progress().Seasons[3].Levels.resize(6);
  List().Show(3);
  const auto& rows = List().Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_TRUE(rows[0].root->ActiveSelf());
  EXPECT_TRUE(rows[1].root->ActiveSelf());
  for (size_t b = 0; b < rows[1].btns.size(); ++b) EXPECT_EQ(rows[1].btns[b]->GameObject().ActiveSelf(), b < 2) << b;
  for (size_t r = 2; r < rows.size(); ++r) EXPECT_FALSE(rows[r].root->ActiveSelf()) << r;
}

TEST_F(SelectLevelPage, ASeasonThatDoesNotExistIsNotListed) {
  Start();
  driver->StepSeconds(1);
  // The first start opens the list by itself, so it is hidden first; otherwise the check that a
  // refused Show opens nothing could not hold.
  List().Hide();
  driver->StepSeconds(1);
  engine::LogCapture log;
  const auto seasonCount = static_cast<int32_t>(Progress().Seasons.size());
  // The season count is the first index past the end and -1 the first before the beginning. Both
  // calls must leave the listed season at 0.
  List().Show(seasonCount);
  List().Show(-1);
  EXPECT_FALSE(List().show());
  EXPECT_TRUE(log.Contains("there is no season " + std::to_string(seasonCount) + " to list"));
  EXPECT_EQ(List().SeasonNow(), 0);
}

TEST_F(SelectLevelPage, RefillingNeverLeavesTwoListeners) {
  StartAt(0, 3);
  Start();
  List().Show(0);
  // Each refill sets the buttons up again. A listener left from the earlier filling would make the
  // count 2 or 3, and one tap would then record its click more than once.
  List().RefreshData();
  List().RefreshData();
  EXPECT_EQ(Button(2).onClick.ListenerCount(), 1u);
  EXPECT_EQ(Button(5).onClick.ListenerCount(), 0u) << "a locked level has none";
  OpenLevelFromList(2);
  EXPECT_EQ(Clicks(), std::vector<std::string>{"ClickedOn:SelectLevel:OpenLevel_2"});
}

TEST_F(SelectLevelPage, TheWayBackHidesTheListThenGoesHome) {
  StartAt(0, 3);
  Start();
  OpenLevelFromList(2);
  // Receives the level just played. Season 0 is still unfinished at level 3, so the list comes up
  // over the map, and the two back presses below undo these one at a time.
  List().OpenNextLevel(Progress().Seasons[0].Levels[2]);
  EXPECT_TRUE(List().show()) << "the season still has a level to play";
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  EXPECT_EQ(BackManager::Instance()->ActionCount(), 1) << "the list's own action comes a moment later";
  driver->StepSeconds(0.1f);
  ASSERT_EQ(BackManager::Instance()->ActionCount(), 2);
  driver->PressBack();
  EXPECT_FALSE(List().show());
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  driver->PressBack();
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
}

TEST_F(SelectLevelPage, AfterALevelOfAFinishedSeasonOnlyTheMapIsShown) {
  StartAt(1, 0);
  Start();
  driver->StepSeconds(1);
  List().Show(0);
  // Progress at season 1 means season 0 is finished, and 19 is the last of its twenty levels.
  OpenLevelFromList(19);
  List().OpenNextLevel(Progress().Seasons[0].Levels[19]);
  EXPECT_FALSE(List().show());
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  // A second of frames would reveal a list that opens late, after the check just above has passed.
  driver->StepSeconds(1);
  EXPECT_FALSE(List().show()) << "only the map";
}

// However the first-start list is left, its tutorial ends: the first button is back in its row, the
// hand and the dimmer are gone, and nothing is lifted later.
TEST_F(SelectLevelPage, TheFirstStartTutorialEndsHoweverTheListIsLeft) {
  struct Way {
    const char* name;
    float after;  // seconds from the list's show
    bool byBackKey;
  };
  // Two ways out, each at two moments: 0.1 seconds is before the button is lifted and 1 second is
  // after it.
  for (const Way way : {Way{"a tap before the lift", 0.1f, false}, Way{"a tap on the lifted button", 1, false},
                        Way{"the back key before the lift", 0.1f, true}, Way{"the back key", 1, true}}) {
    SCOPED_TRACE(way.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Start());
    engine::SceneObject& first = Button(0).GameObject();
    engine::SceneObject* row = Button(1).GameObject().Parent();
    driver->StepSeconds(way.after);
    if (way.byBackKey) {
      driver->PressBack();
      EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
    } else {
      // Before the lift the dimmer takes the tap; the button's own click is what a quicker tap runs.
      Button(0).onClick.Invoke();
      EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Game);
    }
    EXPECT_FALSE(List().show());
    // Long enough for a lift that was still pending to happen: after an exit at 0.1 seconds this
    // runs to 1.6 seconds, past the moment when the first test already finds the button lifted.
    driver->StepSeconds(1.5f);
    EXPECT_EQ(first.Parent(), row);
    EXPECT_EQ(first.SiblingIndex(), 0);
    EXPECT_FALSE(Tutorial().HandShown());
    EXPECT_FALSE(Tutorial().Dimmed());
  }
}

}  // namespace
