/*
 * Walks from the main menu to the map and checks which seasons are open, how far the map is
 * scrolled, how its buttons grow in and what the ad button does. A start position or other assets
 * must be set before ReachMap, because it launches the game. When it returns, the season buttons
 * may still be growing, so a test waits with SeasonReachable before it taps one. The scroll rule
 * is tested first as a plain function, then on maps of 42 seasons and of the shipped content, and
 * last with a run of season numbers one by one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/TutorialManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "screens/DailyRewardPage.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "screens/SelectLevelPageController.h"
#include "services/sandbox/SandboxAds.h"
#include "services/sandbox/SandboxServices.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

class MapPage : public GameScenario {
 protected:
  MapPageController& Map() { return *MapPageController::Instance(); }
  TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
  engine::Button& Season(size_t index) { return *Map().SeasonButtons().at(index); }
  std::string Sprite(size_t index) { return Season(index).GetComponent<engine::Image>()->sprite.name; }
  std::string Caption(size_t index) {
    return engine::Utf16ToUtf8(Season(index).GameObject().Child(0)->GetComponent<engine::TextLabel>()->Text());
  }
  float Scroll() { return Map().Scroller()->VerticalNormalizedPosition(); }

  // Launches the game and presses Play on the main menu (leaving a daily reward offered over it for
  // later); the map is then showing.
  void ReachMap(bool openAllLevels = false) {
    Launch();
    // Written after Launch, into the running game's data, and before Play is pressed, so the map
    // finds the flag when it opens.
    Database().Profile.OpenAllLevels = openAllLevels;
    ASSERT_TRUE(driver->StepUntil(
        [&] {
          // The condition also does the tapping, once per check. The daily reward comes first
          // because it lies over the menu: while it shows, Play is not tried, and its exit button
          // is tapped once it can be reached.
          if (DailyRewardPage::Instance()->show()) {
            if (PointerDriver::IsReachable(DailyRewardPage::Instance()->ExitButton()->GameObject()))
              driver->Tap(DailyRewardPage::Instance()->ExitButton()->GameObject());
            return false;
          }
          engine::Button* play = MainMenuPageController::Instance()->PlayButton();
          if (MainMenuPageController::Instance()->show() && PointerDriver::IsReachable(play->GameObject()))
            driver->Tap(play->GameObject());
          return PageChanger::CurrentPage == PagesEnum::Map;
        },
        5));
    // Events up to here, such as the click on Play, are left out, so Clicks() holds just what a
    // test does on the map.
    firstClick = engine::Analytics::Events().size();
  }
  // Waits until the season's button has grown and can be pressed.
  bool SeasonReachable(size_t index, float seconds = 4) {
    return driver->StepUntil([&] { return PointerDriver::IsReachable(Season(index).GameObject()); }, seconds);
  }
};

TEST_F(MapPage, OnTheFirstStartOnlyTheFirstSeasonIsOpenAndTheHandPointsAtIt) {
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  const auto& seasons = Progress().Seasons;
  ASSERT_EQ(Map().SeasonButtons().size(), seasons.size()) << "one button per shipped season";
  EXPECT_EQ(Sprite(0), seasons[0].icon.name);
  EXPECT_EQ(Caption(0), engine::Utf16ToUtf8(seasons[0].name));
  for (size_t i = 1; i < seasons.size(); ++i) {
    EXPECT_EQ(Sprite(i), Map().LockSprite().name) << i;
    EXPECT_EQ(Caption(i), "") << i;
  }
  EXPECT_NEAR(Scroll(), 0.1f, 1e-3f);
  driver->StepSeconds(1);
  EXPECT_TRUE(Tutorial().Dimmed());
  EXPECT_TRUE(Tutorial().HandShown());
  EXPECT_EQ(Season(0).GameObject().Parent(), &Tutorial().TutorialLayer()->Owner());

  ASSERT_TRUE(driver->Tap(Season(0).GameObject())) << driver->LastProblem();
  EXPECT_TRUE(SelectLevelPageController::Instance()->show());
  EXPECT_EQ(Season(0).GameObject().Parent()->Name(), "Seasons") << "back on the path";
  EXPECT_EQ(Clicks(), std::vector<std::string>{"ClickedOn:Map:OpenSeason_0"});
  driver->StepSeconds(1);
  EXPECT_EQ(&Tutorial().TutorialButton()->Owner(), &SelectLevelPageController::Instance()->LevelButton(0)->GameObject())
      << "the level list takes the hand over";
}

TEST_F(MapPage, EverySeasonHasAPictureOfItsOwn) {
  // Locked seasons share one lock picture, so they have to be opened before their own pictures can
  // be compared.
  ASSERT_NO_FATAL_FAILURE(ReachMap(true));
  std::set<std::string> icons;
  for (size_t i = 0; i < Progress().Seasons.size(); ++i) {
    icons.insert(Sprite(i));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TAVRO_SOURCE_ASSETS) / "Sprites" / (Sprite(i) + ".png")))
        << Sprite(i);
  }
  // A set drops duplicates, so equal sizes mean that no two seasons share a picture.
  EXPECT_EQ(icons.size(), Progress().Seasons.size());
}

TEST_F(MapPage, ALockedSeasonOnlyRecordsItsTap) {
  // With season 2 as the player's own, season 5 is still locked and season 1 is open.
  StartAt(2, 0);
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  ASSERT_TRUE(SeasonReachable(5));
  const int actions = BackManager::Instance()->ActionCount();
  // The taps that led here have made sounds too; clearing them lets the check below speak for this
  // tap alone.
  test->Backend().Sound().ClearPlays();
  ASSERT_TRUE(driver->Tap(Season(5).GameObject()));
  EXPECT_EQ(Clicks(), std::vector<std::string>{"ClickedOn:Map:OpenSeason_5"});
  EXPECT_FALSE(SelectLevelPageController::Instance()->show());
  EXPECT_EQ(BackManager::Instance()->ActionCount(), actions);
  EXPECT_TRUE(test->Backend().Sound().Plays().empty()) << "no click either";

  // An earlier season opens with a click; the back key closes its list, then goes home.
  ASSERT_TRUE(driver->Tap(Season(1).GameObject()));
  EXPECT_TRUE(SelectLevelPageController::Instance()->show());
  EXPECT_EQ(SelectLevelPageController::Instance()->SeasonNow(), 1);
  EXPECT_FALSE(test->Backend().Sound().Plays().empty());
  driver->StepSeconds(1);
  driver->PressBack();
  EXPECT_FALSE(SelectLevelPageController::Instance()->show());
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Map);
  driver->PressBack();
  EXPECT_EQ(PageChanger::CurrentPage, PagesEnum::Home);
}

TEST_F(MapPage, WithOpenAllLevelsEverySeasonOpens) {
  StartAt(0, 3);  // past the first level: no hand dims the map
  ASSERT_NO_FATAL_FAILURE(ReachMap(true));
  const auto& seasons = Progress().Seasons;
  for (size_t i = 0; i < seasons.size(); ++i) {
    EXPECT_EQ(Sprite(i), seasons[i].icon.name) << i;
    EXPECT_EQ(Caption(i), engine::Utf16ToUtf8(seasons[i].name)) << i;
  }
  EXPECT_NEAR(Scroll(), 1, 1e-3f) << "the last season is open";
  const size_t last = seasons.size() - 1;
  ASSERT_TRUE(SeasonReachable(last));
  ASSERT_TRUE(driver->Tap(Season(last).GameObject()));
  EXPECT_TRUE(SelectLevelPageController::Instance()->show());
  EXPECT_EQ(SelectLevelPageController::Instance()->SeasonNow(), static_cast<int32_t>(last));
}

TEST_F(MapPage, EachShowGrowsTheButtonsAgainTheOnesInViewFirst) {
  StartAt(40, 0);
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  const auto& buttons = Map().SeasonButtons();
  // Buttons start 0.2 s apart, so only a few can have started within half a second. The player's
  // season must be among them, though its index is 40.
  ASSERT_TRUE(SeasonReachable(40, 0.5f)) << "the player's season grows first";
  EXPECT_EQ(Season(0).GetTransform().LocalScale().x, 0) << "the first season, far below, still waits";
  // With 50 buttons this waits 0.2 * 50 + 2 = 12 s: the last start plus time to finish growing.
  driver->StepSeconds(0.2f * static_cast<float>(buttons.size()) + 2);  // one button starts every 0.2 s
  for (const engine::Button* btn : buttons) EXPECT_NEAR(btn->GetTransform().LocalScale().x, 1, 1e-3f);

  driver->PressBack();
  driver->StepSeconds(1);
  TapWhenReady("Canvas/Pages/DailyReward/Content/Panel/ExitBtn");  // offered again, left for later again
  TapWhenReady("Canvas/Pages/MainMenu/Content/Play");
  // The button was at full size before the map was left, so a small scale now shows that it was
  // reset.
  EXPECT_LT(Season(40).GetTransform().LocalScale().x, 0.5f) << "grown again from nothing";
}

TEST_F(MapPage, TheAdButtonShowsItsRewardAndShakes) {
  StartAt(0, 3);
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  engine::Button& ads = *Map().AdsButton();
  EXPECT_EQ(engine::Utf16ToUtf8(ads.GameObject().Child(0)->GetComponent<engine::TextLabel>()->Text()), "35");
  // The first shake comes at once, the next within 5 to 10 s.
  const engine::Animator& shaking = *ads.GetComponent<engine::Animator>();
  auto shakes = [&] { return shaking.CurrentState() == RandomShake::ShakeState && shaking.IsPlaying(); };
  ASSERT_TRUE(driver->StepUntil(shakes, 0.1f));
  ASSERT_TRUE(driver->StepUntil([&] { return !shakes(); }, 1));
  // 4.3 s of quiet stays under the 5 s minimum and leaves 0.7 s for the shake just seen. The 6 s
  // after it bring the wait to 10.3 s, past the 10 s maximum.
  EXPECT_FALSE(driver->StepUntil(shakes, 4.3f));
  EXPECT_TRUE(driver->StepUntil(shakes, 6));
}

// The ad button shakes on the real clock, so a paused game does not keep it still.
TEST_F(MapPage, TheAdButtonShakesWhileTheGameIsPaused) {
  StartAt(0, 3);
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  const engine::Animator& shaking = *Map().AdsButton()->GetComponent<engine::Animator>();
  auto shakes = [&] { return shaking.CurrentState() == RandomShake::ShakeState && shaking.IsPlaying(); };
  ASSERT_TRUE(driver->StepUntil(shakes, 0.1f));
  ASSERT_TRUE(driver->StepUntil([&] { return !shakes(); }, 1));
  engine::Time::SetTimeScale(0);
  // 11 s is longer than the longest pause of 10 s, so a shake must fall within it.
  EXPECT_TRUE(driver->StepUntil(shakes, 11));
}

TEST_F(MapPage, AWatchedAdPaysItsRewardAndASkippedOrFailedOneNothing) {
  StartAt(0, 3);
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  for (const auto& [answer, paid] :
       std::vector<std::pair<SandboxAds::Answer, int32_t>>{{SandboxAds::Answer::Watched, 35},
                                                           {SandboxAds::Answer::Skipped, 0},
                                                           {SandboxAds::Answer::Failed, 0},
                                                           {SandboxAds::Answer::NotReady, 0}}) {
    SandboxServices::Ads().SetAnswer(answer);
    // Read anew in each round, because the coins paid for the watched ad stay in the purse for the
    // later ones.
    const int32_t before = Coins();
    ASSERT_TRUE(driver->Tap(Map().AdsButton()->GameObject())) << driver->LastProblem();
    driver->StepSeconds(0.2f);
    EXPECT_EQ(Coins(), before + paid);
  }
}

// The pairs sit on both sides of each step: 6 and 7, 21 and 22, 34 and 35. Season 69 shows that
// the part stays at 1 beyond the 42 seasons.
TEST(MapScrollRule, TheNewestOpenSeasonDecidesThePart) {
  for (const auto& [season, part] : std::vector<std::pair<int32_t, float>>{
           {0, 0.1f}, {6, 0.1f}, {7, 0.4f}, {21, 0.4f}, {22, 0.8f}, {34, 0.8f}, {35, 1}, {69, 1}})
    EXPECT_FLOAT_EQ(MapPageController::GetMyPart(season), part) << season;
}

// The scroll rule on the map, with content of the 42 seasons it was made for and with the shipped
// content: the player's season is in view either way.
class MapScroll : public MapPage, public ::testing::WithParamInterface<std::pair<int32_t, float>> {
 protected:
  // The shipped assets with only the first 42 seasons.
  void UseFortyTwoSeasons() {
    namespace fs = std::filesystem;
    // The reduced assets live in the test's own folder and link to the shipped ones, so just
    // seasons.json is written anew and the shipped file stays as it is.
    const fs::path shipped = TAVRO_SOURCE_ASSETS, assets = Folder() / "assets";
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "content")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::create_directories(assets / "content");
    fs::create_directory_symlink(shipped / "content" / "extra_words", assets / "content" / "extra_words");
    nlohmann::json content = nlohmann::json::parse(std::ifstream(shipped / "content" / "seasons.json"));
    // Seasons 0 to 41 remain. The content must hold at least 42 seasons, since begin() + 42 may
    // not pass the end.
    content["Seasons"].erase(content["Seasons"].begin() + 42, content["Seasons"].end());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the folder is put to use.
    std::ofstream(assets / "content" / "seasons.json") << content.dump();
    fortyTwo.emplace(assets);
  }
  // Empty until UseFortyTwoSeasons fills it. As a member it outlives that function and lasts as
  // long as the fixture, through the launch and the checks.
  std::optional<ScopedAssets> fortyTwo;
};

TEST_P(MapScroll, OnTheMapOfFortyTwoSeasonsThePartIsTheRulesOwn) {
  const auto [season, part] = GetParam();
  // Has to come before ReachMap, whose launch should already find the reduced content.
  ASSERT_NO_FATAL_FAILURE(UseFortyTwoSeasons());
  StartAt(season, 0);
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  // Confirms that the reduced content is really in use; otherwise the part below would be measured
  // on another map.
  ASSERT_EQ(Map().SeasonButtons().size(), 42u);
  EXPECT_NEAR(Scroll(), part, 1e-3f);
  EXPECT_TRUE(SeasonReachable(static_cast<size_t>(season)));
}

TEST_P(MapScroll, OnTheShippedMapThePlayersSeasonIsInView) {
  const int32_t season = GetParam().first;
  StartAt(season, 0);
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  EXPECT_TRUE(SeasonReachable(static_cast<size_t>(season)));
  // The exact part is checked for the first season alone; for the others it is enough that the
  // button can be reached.
  if (season == 0) {
    EXPECT_NEAR(Scroll(), 0.1f, 1e-3f);
  }
}

// Each pair runs through both MapScroll tests, which makes ten runs. Seasons 7 and 21 are the two
// ends of the 0.4 part, and 22 and 35 are the first seasons of the next two. The parts must agree
// with the table in MapScrollRule.
INSTANTIATE_TEST_SUITE_P(Seasons, MapScroll,
                         ::testing::Values(std::pair{0, 0.1f}, std::pair{7, 0.4f}, std::pair{21, 0.4f},
                                           std::pair{22, 0.8f}, std::pair{35, 1.0f}));

}  // namespace

namespace {

// Every season of the shipped map, as the player's own: its button can be pressed when the map
// opens (not out of view, and not under the ad button in the corner).
class MapEverySeason : public MapPage, public ::testing::WithParamInterface<int32_t> {};

TEST_P(MapEverySeason, ThePlayersSeasonCanBePressedWhenTheMapOpens) {
  const int32_t season = GetParam();
  StartAt(season, 0);
  ASSERT_NO_FATAL_FAILURE(ReachMap());
  // The number of buttons is known only once the map is open, so the check cannot come earlier.
  // Without it, Season() would ask for a button that does not exist.
  if (static_cast<size_t>(season) >= Map().SeasonButtons().size()) GTEST_SKIP() << "the content has fewer seasons";
  EXPECT_TRUE(SeasonReachable(static_cast<size_t>(season)));
}

// The end is not included, so this runs seasons 0 to 99. If the content had 70 seasons, 70 to 99
// would be skipped, and seasons added later are covered without a change here.
INSTANTIATE_TEST_SUITE_P(Shipped, MapEverySeason, ::testing::Range(0, 100));

}  // namespace
