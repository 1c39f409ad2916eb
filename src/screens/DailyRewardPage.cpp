/*
 * Shows the due daily reward and pays it once. Show lights as many boxes as the stored record says
 * and writes their coins; Take counts the lit boxes again, hands the amount to the record and
 * closes the page. Awake must have run first, because it sets the record pointer both of them use.
 */
#include "screens/DailyRewardPage.h"

#include <string>

#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "services/AudioManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(DailyRewardPage);

void DailyRewardPage::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("okBtn", okBtn)("exitBtn", exitBtn)("rewardCoinTxt", rewardCoinTxt)("boxes", boxes)("Rewards", Rewards);
}

void DailyRewardPage::Awake() {
  SceneBehaviourUI::Awake();
  DB = &DatabaseManager::Instance()->DailyReward;
  if (exitBtn) exitBtn->onClick.AddListener([this] { Hide(); });
  if (okBtn) okBtn->onClick.AddListener([this] { Take(); });
}

// The box count starts at 1 and the list at 0: with three rewards authored, 3 boxes read index 2,
// while 0 or 4 boxes log an error and give 0.
int32_t DailyRewardPage::RewardFor(int32_t boxCount) const {
  if (boxCount < 1 || static_cast<size_t>(boxCount) > Rewards.size()) {
    engine::Log::Error("the daily reward has no coins for " + std::to_string(boxCount) + " boxes (" +
                       std::to_string(Rewards.size()) + " authored)");
    return 0;
  }
  return Rewards[static_cast<size_t>(boxCount - 1)];
}

void DailyRewardPage::Show() {
  SceneBehaviourUI::Show();
  // All boxes go off first, since an earlier show may have left more of them lit than are due now.
  for (engine::SceneObject* box : boxes)
    if (box) box->SetActive(false);
  for (int32_t i = 0; i < DB->numberOfBox && static_cast<size_t>(i) < boxes.size(); ++i)
    if (boxes[static_cast<size_t>(i)]) boxes[static_cast<size_t>(i)]->SetActive(true);
  if (rewardCoinTxt) rewardCoinTxt->SetText(engine::U16(std::to_string(RewardFor(DB->numberOfBox))));
}

void DailyRewardPage::Take() {
  // A second tap while the page fades out finds it hidden already: one show, one reward.
  if (!show()) return;
  int32_t shown = 0;
  // Counts what the player sees, so the pay follows the boxes on screen.
  for (const engine::SceneObject* box : boxes) shown += box && box->ActiveSelf() ? 1 : 0;
  // The sound plays only if the record accepts the claim; the page closes either way.
  if (DB->Take(RewardFor(shown), DatabaseManager::Instance()->CurrencyProfile.Coin))
    AudioManager::Instance()->SFX.GetCoin();
  Hide();
}

}  // namespace TavroWordGame
