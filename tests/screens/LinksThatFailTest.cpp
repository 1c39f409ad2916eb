/*
 * Opens links from the menu, two pop-ups and a free-coin offer while the test platform refuses
 * each one, then reads the captured log. The fixture brings the game to the main menu first and
 * sets the refusal last, so the tests begin with a menu that is ready and links that fail. One
 * test runs a table of links through a shared loop; the other follows a single offer from its tap
 * to its coins, its saved mark and its log lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Utf.h"
#include "screens/FreeCoinItem.h"
#include "screens/FreeCoinPopUpController.h"
#include "screens/MainMenuPageController.h"
#include "screens/RatePopUpController.h"
#include "screens/SharePopUpController.h"
#include "services/AndroidNativeHelper.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kMenu = "Canvas/Pages/MainMenu/Content/";

// A desktop without a system opener: every link the player opens fails, and the log says which
// link, its target and why. A free-coin offer still pays first.
class LinksThatFail : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    // Past the first level no tutorial hand dims the menu, so its buttons can be tapped.
    StartAt(0, 3);
    Launch();
    ASSERT_TRUE(driver->StepUntil([] { return MainMenuPageController::Instance()->show(); }, 4));
    driver->StepSeconds(1);
    test->Backend().RefuseToOpen("no system opener");
  }
  std::string StorePage() { return engine::Utf16ToUtf8(Database().Share.body); }
};

TEST_F(LinksThatFail, EachIsLoggedWithItsTargetAndTheReason) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::string target;
    const char* what;
  };
  // The targets are worked out here, while the lambdas run later, inside the loop.
  const Case cases[] = {
      {"the rate button", [this] { TapWhenReady(std::string(kMenu) + "Buttons/Rate"); }, StorePage(),
       "the store page was not opened"},
      {"the rating pop-up's Yes",
       [this] {
         RatePopUpController::Instance()->Show();
         TapWhenReady("Canvas/Pages/RatePopUp/Content/Panel/Yes");
       },
       StorePage(), "the store page was not opened"},
      {"the share panel's folder",
       [this] {
         SharePopUpController::Instance()->ShowShare(ZintarEngine::AndroidNativeHelper::ScreenshotPath(), u"تاورو",
                                                     u"متن");
         TapWhenReady("Canvas/Pages/SharePopUp/Content/Panel/Folder");
       },
       ZintarEngine::AndroidNativeHelper::ScreenshotPath().parent_path().string(),
       "the screenshot's folder was not opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture of its own for each case: the first two expect the same store page lines, so a
    // shared log would let the second pass on the first one's text.
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(c.open());
    EXPECT_TRUE(log.Contains("cannot open \"" + c.target + "\": no system opener"));
    EXPECT_TRUE(log.Contains(std::string(c.what) + ": \"" + c.target + "\""));
    driver->StepSeconds(1);
    driver->PressBack();
    driver->StepSeconds(1);
  }
}

TEST_F(LinksThatFail, AFreeCoinOfferPaysFirstThenLogsItsLink) {
  TapWhenReady(std::string(kMenu) + "FreeCoin");
  driver->StepSeconds(1);
  FreeCoinItem& item = *FreeCoinPopUpController::Instance()->ItemPool().Items().at(0);
  const int32_t before = Coins();
  engine::LogCapture log;
  ASSERT_TRUE(driver->Tap(item.GameObject())) << driver->LastProblem();
  // Compared with the offer's own reward, so the test holds whatever amount the content gives.
  EXPECT_EQ(Coins(), before + item.ItemProfile()->reward);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FreeCoin_" + item.ItemProfile()->name), 1);
  EXPECT_TRUE(log.Contains("the link of the offer \"" + item.ItemProfile()->name + "\" was not opened: \"" +
                           item.ItemProfile()->openLink + "\""));
  EXPECT_TRUE(log.Contains("no system opener"));
}

}  // namespace
