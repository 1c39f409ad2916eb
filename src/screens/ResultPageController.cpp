#include "screens/ResultPageController.h"

#include <string>

#include "board/FeroltGameManager.h"
#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "frame/PageChanger.h"
#include "frame/UIManager.h"
#include "screens/GamePageController.h"
#include "screens/RatePopUpController.h"
#include "screens/SelectLevelPageController.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(ResultPageController);

namespace {

SeasonsProfile& Progress() { return DatabaseManager::Instance()->SeasonsData; }

void CoverScreen(bool covered) {
  if (UIManager* overlay = UIManager::Instance()) overlay->BlackScreenState(covered);
}

std::u16string RewardText(int32_t reward) {
  std::string text = ResultPageController::RewardMessage;
  text.replace(text.find("{0}"), 3, std::to_string(reward));
  return engine::U16(text);
}

}  // namespace

void ResultPageController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("rewardTxt", rewardTxt)("nextLevel", nextLevel)("homeBtn", homeBtn)("shareBtn", shareBtn);
}

void ResultPageController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  const std::pair<engine::Button*, void (ResultPageController::*)()> handlers[] = {
      {nextLevel, &ResultPageController::GoToNextLevel},
      {homeBtn, &ResultPageController::GotoHome},
      {shareBtn, &ResultPageController::Share},
  };
  for (const auto& [btn, method] : handlers) {
    if (!btn) continue;
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener([this, handler = method] { (this->*handler)(); });
  }
}

const LevelDataClass* ResultPageController::PlayedLevel() {
  const FeroltGameManager* board = FeroltGameManager::Instance();
  return board ? board->levelData() : nullptr;
}

bool ResultPageController::PlayedLevelIsCurrent() {
  const LevelDataClass* played = PlayedLevel();
  if (!played || Progress().Seasons.empty()) return false;
  return played == &Progress().CurrentLevel();
}

void ResultPageController::Show() {
  SceneBehaviourMinimalUI::Show();
  AudioManager::Instance()->SFX.PlayLevelComplete();
  const LevelDataClass* played = PlayedLevel();
  const int32_t reward = played ? Progress().GetReward(*played) : 0;
  engine::SceneObject* box = rewardTxt ? rewardTxt->GameObject().Parent() : nullptr;
  if (box) LayOutReward(*box, reward > 0);
  if (reward > 0) rewardTxt->SetText(RewardText(reward));
}

void ResultPageController::LayOutReward(engine::SceneObject& box, bool shown) {
  engine::SceneObject* popUp = box.Parent();
  if (!popUp) return;
  if (authoredLayout.empty()) {
    // The authored layout, with the box, taken before anything moves.
    const float boxY = box.GetTransform().AnchoredPosition().y;
    float below = boxY - box.GetTransform().SizeDelta().y;
    if (nextLevel) below = nextLevel->GameObject().GetTransform().AnchoredPosition().y;
    rewardShare = boxY - below;
    authoredLayout.push_back(
        {&popUp->GetTransform(), popUp->GetTransform().AnchoredPosition(), popUp->GetTransform().SizeDelta()});
    for (size_t i = 0; i < popUp->ChildCount(); ++i) {
      engine::Transform& child = popUp->Child(i)->GetTransform();
      if (&child != &box.GetTransform())
        authoredLayout.push_back({&child, child.AnchoredPosition(), child.SizeDelta()});
    }
  }
  box.SetActive(shown);
  const float panelHeight = authoredLayout.front().size.y;
  const float boxY = box.GetTransform().AnchoredPosition().y;
  for (size_t i = 0; i < authoredLayout.size(); ++i) {
    const Placement& placed = authoredLayout[i];
    engine::Vector2 position = placed.position, size = placed.size;
    if (!shown) {
      // The pop-up and what fills it lose the box's share of the height; the rest moves in.
      if (i == 0 || size.y >= panelHeight / 2)
        size.y -= rewardShare;
      else
        position.y += position.y > boxY ? -rewardShare / 2 : rewardShare / 2;
    }
    placed.transform->SetAnchoredPosition(position);
    placed.transform->SetSizeDelta(size);
  }
}

void ResultPageController::ShowEndAnimation() {
  SceneBehaviourMinimalUI::ShowEndAnimation();
  if (!PlayedLevelIsCurrent()) return;
  CoverScreen(true);
  // The counter under the pop-up counts up as the coins land in it.
  Progress().OpenNextLevel([] {
    GamePageController::Instance()->UpdateCoin(true);
    CoverScreen(false);
  });
}

void ResultPageController::GoToNextLevel() {
  // A second press while the pop-up fades out would take the way back twice.
  if (!show()) return;
  Hide();
  AudioManager::Instance()->SFX.PlayClick();
  GameAnalyticsManager::Click(PageAddress, NextLevelEvent);
  if (PlayedLevelIsCurrent()) {
    CoverScreen(true);
    Progress().OpenNextLevel([] {
      if (const LevelDataClass* played = PlayedLevel()) SelectLevelPageController::Instance()->OpenNextLevel(*played);
      GamePageController::Instance()->UpdateCoin(true);
      CoverScreen(false);
    });
  } else if (const LevelDataClass* played = PlayedLevel()) {
    SelectLevelPageController::Instance()->OpenNextLevel(*played);
  }
  ShowRatingWhenDue();
}

void ResultPageController::GotoHome() {
  if (!show()) return;
  Hide();
  GameAnalyticsManager::Click(PageAddress, HomeEvent);
  PageChanger::ChangePage(PagesEnum::Home);
  AudioManager::Instance()->SFX.PlayClick();
  ShowRatingWhenDue();
}

void ResultPageController::Share() {
  AudioManager::Instance()->SFX.PlayClick();
  GameAnalyticsManager::Click(PageAddress, ShareEvent);
  DatabaseManager::Instance()->Share.Call();
}

void ResultPageController::ShowRatingWhenDue() {
  if (DatabaseManager::Instance()->Profile.AddShowRateCounter()) RatePopUpController::Instance()->Show();
}

}  // namespace TavroWordGame
