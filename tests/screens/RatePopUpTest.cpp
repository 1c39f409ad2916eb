#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf.h"
#include "screens/MainMenuPageController.h"
#include "screens/RatePopUpController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kPanel = "Canvas/Pages/RatePopUp/Content/Panel/";

// The rating pop-up over the main menu; each answer hides it, so each acts once a show however
// often the player taps while it fades out.
class RatePopUp : public GameScenario {
 protected:
  void SetUp() override {
    GameScenario::SetUp();
    Launch();
    ASSERT_TRUE(driver->StepUntil([] { return MainMenuPageController::Instance()->show(); }, 4));
    driver->StepSeconds(1);
  }
  RatePopUpController& Rate() { return *RatePopUpController::Instance(); }
  // Taps the answer, then again a few frames later while the pop-up fades out.
  void TapTwice(const char* answer) {
    const std::string path = std::string(kPanel) + answer;
    TapWhenReady(path);
    driver->Step(3);
    ASSERT_TRUE(driver->Tap(path)) << "the second tap reaches the fading pop-up: " << driver->LastProblem();
    driver->StepSeconds(1);
  }
};

TEST_F(RatePopUp, YesTappedTwiceOpensTheStorePageOnce) {
  Rate().Show();
  ASSERT_NO_FATAL_FAILURE(TapTwice("Yes"));
  EXPECT_FALSE(Rate().show());
  EXPECT_EQ(test->Backend().OpenedUrls(), std::vector<std::string>{engine::Utf16ToUtf8(Database().Share.body)});
  int answers = 0;
  for (const std::string& click : Clicks()) answers += click == "ClickedOn:RatePopUp:Answer_True";
  EXPECT_EQ(answers, 1);
}

TEST_F(RatePopUp, NoTappedTwiceHidesItOnce) {
  int hidden = 0;
  Rate().Show([&] { ++hidden; });
  ASSERT_NO_FATAL_FAILURE(TapTwice("No"));
  EXPECT_FALSE(Rate().show());
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(test->Backend().OpenedUrls().empty());
}

}  // namespace
