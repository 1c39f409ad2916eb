/*
 * Checks the extra-word pop-up: its bar, count, book animation and reward button, and the payment
 * when a reward is taken. Tests set the number of counted words, open a level, press the game
 * page's button and step time while the bar fills. The reward can be taken only once the bar has
 * arrived at a full step, so tests step or wait before each tap. Taking it uses up the step's
 * words and moves on to the next step, until the last one, which repeats.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "frame/UIManager.h"
#include "screens/ExtraWordPopUpController.h"
#include "support/GameScenario.h"

using namespace TavroWordGame;

namespace {

constexpr const char* kPanel = "Canvas/Pages/ExtraWordPopUp/Content/Panel/";

// The pop-up opened from the game page's extra-word button, with `words` extra words counted.
class ExtraWordPopUp : public GameScenario {
 protected:
  // Stores the count and opens the level but not the pop-up, which leaves room to replace the
  // reward's steps before PressExtraWordButton.
  void Open(int32_t words) {
    engine::PlayerPrefs::SetInt(ExtraWordRewardClass::ValueKEY, words);
    ASSERT_NO_FATAL_FAILURE(OpenLevelAt(0, 2));
  }
  void PressExtraWordButton() {
    TapWhenReady(std::string(GamePath) + "ExtraWordButton");
    ASSERT_TRUE(ExtraWordPopUpController::Instance()->show());
  }
  // The path is relative to the panel; the control must exist and carry a T, since the result is
  // dereferenced directly.
  template <class T>
  static T& Get(const char* control) {
    return *PointerDriver::Find(std::string(kPanel) + control)->GetComponent<T>();
  }
  static float Fill() { return Get<engine::Image>("Bar/Fill").FillAmount(); }
  static std::string Count() { return engine::Utf16ToUtf8(Get<engine::TextLabel>("Bar/Count").Text()); }
  static bool CanTake() { return Get<engine::Button>("GetReward").Interactable(); }
  static std::string Book() { return Get<engine::Animator>("Book").CurrentState(); }
  ExtraWordRewardClass& Reward() { return Progress().ExtraWordReward; }
};

TEST_F(ExtraWordPopUp, ACompleteStepFillsTheBarAndOffersTheReward) {
  Open(12);
  ASSERT_EQ(Reward().CurrentStep().count, 10) << "the shipped first step";
  PressExtraWordButton();
  // 12 words against a step of 10 are shown as 10, although the value itself stays 12.
  EXPECT_EQ(Count(), "10 / 10") << "the first number never exceeds the second";
  EXPECT_FALSE(CanTake()) << "not before the bar arrives";
  // At 3 fill units a second a full bar takes about 0.33 s, so half a second is enough.
  driver->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_TRUE(CanTake());
  EXPECT_EQ(Book(), ExtraWordPopUpController::ReadyState);
}

TEST_F(ExtraWordPopUp, AnIncompleteStepStopsTheBarShort) {
  Open(3);
  PressExtraWordButton();
  EXPECT_EQ(Count(), "3 / 10");
  // At 3 fill units a second the bar reaches 0.3 within 0.1 s, and stops there.
  EXPECT_LT(Fill(), 0.3f);
  driver->StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(Fill(), 0.3f);
  // A further second tells a bar that stopped at 0.3 from one that was only passing it.
  driver->StepSeconds(1);
  EXPECT_FLOAT_EQ(Fill(), 0.3f);
  EXPECT_FALSE(CanTake());
  EXPECT_EQ(Book(), ExtraWordPopUpController::IdleState);
}

TEST_F(ExtraWordPopUp, TakingTheRewardPaysAndRefillsTowardTheNextStep) {
  // Three equal steps of 10 words and 30 coins make the path easy to follow: 25 words, then 15,
  // then 5.
  Open(25);
  Reward().Steps = {{10, 30}, {10, 30}, {10, 30}};
  const int32_t coins = Coins();
  PressExtraWordButton();
  driver->StepSeconds(0.5f);
  ASSERT_TRUE(CanTake());

  TapWhenReady((std::string(kPanel) + "GetReward").c_str());
  EXPECT_EQ(Coins(), coins + 30);
  // Only the step's 10 words are used up: 25 - 10 = 15 carry over to step 1.
  EXPECT_EQ(Reward().Value(), 15);
  EXPECT_EQ(Reward().StepIndex(), 1);
  EXPECT_FALSE(CanTake()) << "not until the refilled bar arrives";
  // The bar starts filling again after the payment, so right after the tap it is short of full and
  // the button is locked, though 15 words are enough.
  EXPECT_LT(Fill(), 1.0f);
  EXPECT_EQ(Book(), ExtraWordPopUpController::IdleState);
  EXPECT_EQ(Clicks().back(), "ClickedOn:ExtraWordPopUp:GetReward");
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(CanTake()) << "15 words still complete a step of 10";
  EXPECT_EQ(Count(), "10 / 10");
  EXPECT_EQ(
      engine::Utf16ToUtf8(
          PointerDriver::Find(std::string(GamePath) + "CoinPanel/Count")->GetComponent<engine::TextLabel>()->Text()),
      std::to_string(coins + 30));

  // The second step's reward brings the last step, 5 words of 10.
  TapWhenReady((std::string(kPanel) + "GetReward").c_str());
  EXPECT_EQ(Reward().StepIndex(), 2);
  EXPECT_EQ(Reward().Value(), 5);
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(CanTake());
  // 5 of 10 words fill half the bar.
  EXPECT_FLOAT_EQ(Fill(), 0.5f);

  // On the last step the reward is taken again and again: 15 more words pay it twice.
  for (int word = 0; word < 15; ++word) Reward().AddValue();
  // Closed and opened again, so that the pop-up shows the words added meanwhile.
  driver->PressBack();
  driver->StepSeconds(1);
  PressExtraWordButton();
  // The 5 words left plus 15 make 20, so two rewards leave 10 and then 0.
  for (const int32_t left : {10, 0}) {
    ASSERT_TRUE(driver->StepUntil([] { return CanTake(); }, 1));
    const int32_t before = Coins();
    TapWhenReady((std::string(kPanel) + "GetReward").c_str());
    EXPECT_EQ(Reward().StepIndex(), 2) << "the last step stays";
    EXPECT_EQ(Reward().Value(), left);
    EXPECT_EQ(Coins(), before + 30);
  }
  driver->StepSeconds(0.5f);
  // With 0 words left no step is complete, so the button stays locked even after the bar has had
  // its time.
  EXPECT_FALSE(CanTake());
}

// The pop-up that asked for the reward's coin flight hides at once; the flight still lands every coin.
TEST_F(ExtraWordPopUp, TheCoinsOfATakenRewardLandAfterThePopUpHasClosed) {
  Open(12);
  PressExtraWordButton();
  ASSERT_TRUE(driver->StepUntil([] { return CanTake(); }, 1));
  // Sounds played up to here are skipped below, so only those after the tap are counted.
  const size_t soundsBefore = test->Backend().Sound().Plays().size();
  TapWhenReady((std::string(kPanel) + "GetReward").c_str());
  // Closes the pop-up right after the tap, while the coins still have their flight ahead of them.
  driver->PressBack();
  ASSERT_FALSE(ExtraWordPopUpController::Instance()->show());
  driver->StepSeconds(3);

  UIManager::CoinEffectClass& flight = UIManager::Instance()->CoinEffect;
  EXPECT_FALSE(flight.IsFlying());
  size_t coinSounds = 0;
  const auto& plays = test->Backend().Sound().Plays();
  // Adds 1 for each coin clip; other sounds, such as a button's, do not count.
  for (size_t i = soundsBefore; i < plays.size(); ++i) coinSounds += plays[i].clip.starts_with("sfx/coin");
  EXPECT_EQ(coinSounds, flight.ItemCount()) << "every coin set off";
  for (size_t i = 0; i < flight.ItemCount(); ++i) {
    const engine::Vector3 at = flight.Item(i)->GetTransform().LocalPosition();
    EXPECT_NEAR(at.x, 400, 0.01f) << "coin " << i << " arrived";
    EXPECT_NEAR(at.y, 900, 0.01f) << "coin " << i << " arrived";
  }
}

}  // namespace
