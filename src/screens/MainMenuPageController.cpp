#include "screens/MainMenuPageController.h"

#include "board/TutorialManager.h"
#include "data/DatabaseManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "frame/BackManager.h"
#include "frame/PageChanger.h"
#include "frame/UIHelper.h"
#include "screens/DailyRewardPage.h"
#include "screens/FreeCoinPopUpController.h"
#include "screens/RatePopUpController.h"
#include "screens/SettingPopUpController.h"
#include "services/AndroidNativeHelper.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(MainMenuPageController);
// The value is never read; its initialiser is there to register the page under Home when the
// program loads.
[[maybe_unused]] static const bool homePlaceRegistered =
    PageChanger::RegisterPage<MainMenuPageController>(PagesEnum::Home);

namespace {

void GoHome() { PageChanger::ChangePage(PagesEnum::Home); }
void PlayClick() { AudioManager::Instance()->SFX.PlayClick(); }

template <class T>
bool IsShown() {
  const T* page = engine::Scene::Current().FindComponent<T>();
  return page && page->show();
}

// The daily reward and the rating question put nothing on the back stack and close only through
// their own buttons; the back key over them must not open the exit panel hidden beneath.
bool AnOfferIsOverTheMenu() { return IsShown<DailyRewardPage>() || IsShown<RatePopUpController>(); }

}  // namespace

void MainMenuPageController::ExitPanelClass::Author(engine::Fields& f) {
  f("animator", animator)("yesBtn", yesBtn)("noBtn", noBtn);
}

// Meant to run once, since a second call would add the listeners again. The No listener keeps a
// pointer to this panel, so the panel must stay at its address as long as the button can be
// pressed.
void MainMenuPageController::ExitPanelClass::Init(std::function<void(bool)> onChange) {
  onChange_ = std::move(onChange);
  if (yesBtn) yesBtn->onClick.AddListener([] { engine::Application::Quit(); });
  if (noBtn) noBtn->onClick.AddListener([this] { ChangeState(false); });
}

void MainMenuPageController::ExitPanelClass::ChangeState(bool value) {
  // A repeated request stops here, before the callback, so the hand is not started or ended twice
  // for one change.
  if (isShow_ == value) return;
  isShow_ = value;
  if (animator) {
    // The object may be inactive, and has to be switched on before its animator is asked to play a
    // state.
    animator->GameObject().SetActive(true);
    animator->Play(value ? UIHelper::ShowStateAnimation : UIHelper::HideStateAnimation);
  }
  if (onChange_) onChange_(value);
}

void MainMenuPageController::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("ExitPanel", ExitPanel)("playBtn", playBtn)("shopBtn", shopBtn)("settingsBtn", settingsBtn)("rateBtn", rateBtn);
  f("inviteBtn", inviteBtn)("handPosition", handPosition);
}

void MainMenuPageController::Awake() {
  SceneBehaviourUI::Awake();
  // The hand would cover the question; it comes back when the player stays.
  ExitPanel.Init([this](bool shown) {
    if (shown)
      EndPlayTutorial();
    else if (show())
      ShowPlayTutorial();
  });
  if (playBtn) playBtn->onClick.AddListener([this] { Play(); });
  if (shopBtn) shopBtn->onClick.AddListener([this] { OpenShop(); });
  if (settingsBtn) settingsBtn->onClick.AddListener([this] { OpenSettings(); });
  if (rateBtn) rateBtn->onClick.AddListener([this] { Rate(); });
  if (inviteBtn) inviteBtn->onClick.AddListener([this] { OpenFreeCoin(); });
}

void MainMenuPageController::Show() {
  // Read before the base call, which changes the shown state. A Show on a menu already in view
  // then restarts neither the hand nor the daily reward page.
  const bool wasShown = show();
  SceneBehaviourUI::Show();
  if (wasShown) return;
  ShowPlayTutorial();
  if (DatabaseManager::Instance()->DailyReward.HaveDailyReward()) DailyRewardPage::Instance()->Show();
}

void MainMenuPageController::Hide() {
  SceneBehaviourUI::Hide();
  EndPlayTutorial();
}

// The page's object stays active while hidden, so the check asks whether the menu is shown. The back
// stack reads the key after this, so a press that closes a pop-up here does not also open the panel.
void MainMenuPageController::Update() {
  if (!show() || !engine::Input::GetBackDown()) return;
  if (!ExitPanel.isShow() && !BackManager::Instance()->HaveAction() && !AnOfferIsOverTheMenu())
    ExitPanel.ChangeState(true);
  else if (ExitPanel.isShow())
    ExitPanel.ChangeState(false);
}

void MainMenuPageController::Play() {
  GameAnalyticsManager::Click(PageAddress, PlayEvent);
  // GoHome captures nothing, so the stored action does not depend on this page object.
  BackManager::Instance()->AddAction(GoHome);
  PageChanger::ChangePage(PagesEnum::Map);
  PlayClick();
}

void MainMenuPageController::OpenShop() {
  GameAnalyticsManager::Click(PageAddress, ShopEvent);
  BackManager::Instance()->AddAction(GoHome);
  PageChanger::ChangePage(PagesEnum::Shop);
  PlayClick();
}

void MainMenuPageController::OpenSettings() {
  GameAnalyticsManager::Click(PageAddress, SettingsEvent);
  BackManager::Instance()->AddAction([] { SettingPopUpController::Instance()->Hide(); });
  SettingPopUpController::Instance()->Show();
}

void MainMenuPageController::Rate() {
  GameAnalyticsManager::Click(PageAddress, RateEvent);
  ZintarEngine::AndroidNativeHelper::OpenVotePageCafeBazaar();
  PlayClick();
}

void MainMenuPageController::OpenFreeCoin() {
  GameAnalyticsManager::Click(PageAddress, FreeCoinEvent);
  BackManager::Instance()->AddAction([] { FreeCoinPopUpController::Instance()->Hide(); });
  FreeCoinPopUpController::Instance()->Show();
  PlayClick();
}

void MainMenuPageController::ShowPlayTutorial() {
  const SeasonsProfile& progress = DatabaseManager::Instance()->SeasonsData;
  // Both indices have to be 0. A player at season 0, level 1 gets no hand, and neither does one at
  // season 1, level 0.
  if (!playBtn || progress.currentSeasonIndex() != 0 || progress.currentLevelIndex() != 0) return;
  // The routine is started on the tutorial manager and not on this page. Without a manager the
  // menu works as usual, just with no hand.
  if (TutorialManager* tutorial = TutorialManager::Find())
    tutorial->StartRoutine(
        tutorial->ShowTutorial(&playBtn->GetTransform(), {handPosition.x, handPosition.y, 0}, TutorialManager::Scale));
}

// Leaving the menu, or the exit panel over it, ends the hand: Play goes back to its place.
void MainMenuPageController::EndPlayTutorial() {
  // Runs on every Hide, also when ShowPlayTutorial found no reason to start a hand.
  if (!playBtn) return;
  if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->EndTutorialOf(&playBtn->GetTransform(), true);
}

}  // namespace TavroWordGame
