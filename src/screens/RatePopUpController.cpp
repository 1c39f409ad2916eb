/*
 * Yes and No both end in Answer, which closes the pop-up through Hide and goes on only for yes: it
 * records the rating, opens the vote page and logs the click.
 */
#include "screens/RatePopUpController.h"

#include "data/DatabaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "services/AndroidNativeHelper.h"
#include "services/GameAnalyticsManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(RatePopUpController);

void RatePopUpController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("yesBtn", yesBtn)("noBtn", noBtn);
}

void RatePopUpController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (yesBtn) yesBtn->onClick.AddListener([this] { Answer(true); });
  if (noBtn) noBtn->onClick.AddListener([this] { Answer(false); });
}

// Drops the action given to an earlier Show, which the next Hide would otherwise run again.
void RatePopUpController::Show() {
  SceneBehaviourMinimalUI::Show();
  hideAction = {};
}

void RatePopUpController::Show(std::function<void()> action) {
  SceneBehaviourMinimalUI::Show();
  hideAction = std::move(action);
}

void RatePopUpController::Hide() {
  SceneBehaviourMinimalUI::Hide();
  if (hideAction) hideAction();
}

void RatePopUpController::Answer(bool answer) {
  // One answer a show: a second tap while the pop-up fades out finds it hidden already.
  if (!show()) return;
  // Hiding comes before the answer is checked, so hideAction runs for both answers, and for yes
  // before the rating is recorded.
  Hide();
  if (!answer) return;
  DatabaseManager::Instance()->Profile.Rated();
  ZintarEngine::AndroidNativeHelper::OpenVotePageCafeBazaar();
  GameAnalyticsManager::Click(PageAddress, std::string(AnswerEvent) + "_True");
}

}  // namespace TavroWordGame
