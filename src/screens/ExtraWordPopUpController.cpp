/*
 * Runs a cycle of filling a bar, unlocking the reward button and paying. Show and GetReward both
 * lock the button and call InitData, which restarts the bar from zero; BarArrived then unlocks the
 * button if the reward is ready. The progress itself lives in the player database, and the pop-up
 * keeps only the handle of the moving bar.
 */
#include "screens/ExtraWordPopUpController.h"

#include <algorithm>
#include <string>

#include "data/DatabaseManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "frame/UIManager.h"
#include "screens/FoundWordsPopUpController.h"
#include "screens/GamePageController.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"
#include "toolkit/Tween.h"

namespace TavroWordGame {

TAVRO_COMPONENT(ExtraWordPopUpController);

namespace {

// Fetched anew at each use, so a caller sees the record as it stands after a reward is taken.
ExtraWordRewardClass& Reward() { return DatabaseManager::Instance()->SeasonsData.ExtraWordReward; }

}  // namespace

void ExtraWordPopUpController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("backBtn", backBtn)("countTxt", countTxt)("progressImg", progressImg)("getRewardBtn", getRewardBtn);
  f("progressSpeed", progressSpeed)("bookAnimator", bookAnimator)("foundWordsBtn", foundWordsBtn);
}

void ExtraWordPopUpController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (backBtn) backBtn->onClick.AddListener([this] { ApplyBack(); });
  if (getRewardBtn) getRewardBtn->onClick.AddListener([this] { GetReward(); });
  if (foundWordsBtn) foundWordsBtn->onClick.AddListener([this] { OpenFoundWords(); });
}

void ExtraWordPopUpController::OpenFoundWords() {
  // The back stack gets the closing step for the list, so going back from it leaves this pop-up
  // open.
  BackManager::Instance()->AddAction([] { FoundWordsPopUpController::Instance()->Hide(); });
  FoundWordsPopUpController::Instance()->Show();
}

void ExtraWordPopUpController::Show() {
  SceneBehaviourMinimalUI::Show();
  // Locked until BarArrived, or a press could come while the bar is still filling.
  if (getRewardBtn) getRewardBtn->SetInteractable(false);
  InitData();
  AudioManager::Instance()->SFX.PlayExtraWordPanel();
}

void ExtraWordPopUpController::InitData() {
  const ExtraWordRewardClass& reward = Reward();
  // With 12 words found and 10 needed, the label reads "10 / 10" and the ratio 1.2 is clamped to a
  // full bar.
  const int32_t needed = reward.CurrentStep().count;
  if (progressImg) progressImg->SetFillAmount(0);
  if (countTxt)
    countTxt->SetText(engine::U16(std::to_string(std::min(reward.Value(), needed)) + " / " + std::to_string(needed)));
  if (bookAnimator) bookAnimator->Play(IdleState);
  // A step that needs nothing is complete from the start.
  const float target =
      needed > 0 ? std::clamp(static_cast<float>(reward.Value()) / static_cast<float>(needed), 0.0f, 1.0f) : 1.0f;
  // A bar still moving from an earlier fill must not call its arrival late.
  barTween.Stop();
  if (progressImg)
    barTween = Tween::FillAmountMoveTowards(progressImg, target, progressSpeed, false, [this] { BarArrived(); });
  else
    BarArrived();
}

void ExtraWordPopUpController::BarArrived() {
  // Readiness is asked of the record, not worked out from the bar, so a bar that arrives half full
  // leaves the button locked.
  const bool ready = Reward().RewardReady();
  if (getRewardBtn) getRewardBtn->SetInteractable(ready);
  if (ready && bookAnimator) bookAnimator->Play(ReadyState);
}

void ExtraWordPopUpController::GetReward() {
  // Comes first because the coin counter and InitData below read the balance and the step that
  // result from it.
  Reward().GetReward();
  if (UIManager* overlay = UIManager::Instance()) overlay->CoinEffect.DefaultShow();
  GamePageController::Instance()->UpdateCoin(true);
  // Must precede InitData: without a bar image that call reaches BarArrived at once, and locking
  // afterwards would undo its answer.
  if (getRewardBtn) getRewardBtn->SetInteractable(false);
  InitData();
  GameAnalyticsManager::Click(PageAddress, GetRewardEvent);
}

}  // namespace TavroWordGame
