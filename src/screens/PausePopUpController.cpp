/*
 * Offers the ways out of a paused level: home, settings, level list or back to play. A choice
 * hides the pop-up first, then opens its target and records the click. The back stack is the state
 * to watch: ShowEndAnimation resets it, and resuming empties it.
 */
#include "screens/PausePopUpController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "frame/BackManager.h"
#include "frame/PageChanger.h"
#include "screens/SelectLevelPageController.h"
#include "screens/SettingPopUpController.h"
#include "services/GameAnalyticsManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(PausePopUpController);

void PausePopUpController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("homeBtn", homeBtn)("settingsBtn", settingsBtn)("selectLevelBtn", selectLevelBtn)("resumeBtn", resumeBtn)("backBtn",
                                                                                                              backBtn);
}

void PausePopUpController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (homeBtn) homeBtn->onClick.AddListener([this] { GoToHome(); });
  if (settingsBtn) settingsBtn->onClick.AddListener([this] { GoToSettings(); });
  if (selectLevelBtn) selectLevelBtn->onClick.AddListener([this] { GoToSelectLevel(); });
  if (resumeBtn) resumeBtn->onClick.AddListener([this] { GoToResume(); });
  // The back button resumes as well, and is recorded as a resume.
  if (backBtn) backBtn->onClick.AddListener([this] { GoToResume(); });
}

void PausePopUpController::ShowEndAnimation() {
  SceneBehaviourMinimalUI::ShowEndAnimation();
  // Older actions go first, so that Back closes this pop-up and cannot then run a step left over
  // from before the pause.
  BackManager::Instance()->RemoveAllActions();
  BackManager::Instance()->AddAction([this] { Hide(); });
}

void PausePopUpController::GoToHome() {
  Hide();
  PageChanger::ChangePage(PagesEnum::Home);
  GameAnalyticsManager::Click(PageAddress, HomeEvent);
}

void PausePopUpController::GoToSettings() {
  Hide();
  SettingPopUpController::Instance()->Show();
  // Back from the settings returns to the pause pop-up, not to the level. Both calls belong to one
  // action, so a single press does both.
  BackManager::Instance()->AddAction([this] {
    SettingPopUpController::Instance()->Hide();
    Show();
  });
  GameAnalyticsManager::Click(PageAddress, SettingsEvent);
}

void PausePopUpController::GoToSelectLevel() {
  Hide();
  SelectLevelPageController::Instance()->ShowSeason();
  GameAnalyticsManager::Click(PageAddress, SelectLevelEvent);
}

void PausePopUpController::GoToResume() {
  Hide();
  // Removes the Hide action added by ShowEndAnimation, which would otherwise use up a later back
  // press on a pop-up already closed.
  BackManager::Instance()->RemoveAllActions();
  GameAnalyticsManager::Click(PageAddress, ResumeEvent);
}

}  // namespace TavroWordGame
