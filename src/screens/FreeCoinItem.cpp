/*
 * Binds one offer to its row on the list and pays it out on a click. Init finds the button and
 * must run before Set, because Set may have to disable that button for an offer already taken.
 * Give then works on the bound offer itself, so the taken mark it sets is the one Set reads.
 */
#include "screens/FreeCoinItem.h"

#include <string>

#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "services/AndroidNativeHelper.h"
#include "services/AudioManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(FreeCoinItem);

void FreeCoinItem::Author(engine::Fields& f) {
  f("iconImg", iconImg)("msgTxt", msgTxt)("rewardPanel", rewardPanel)("rewardCountTxt", rewardCountTxt);
}

void FreeCoinItem::Init() {
  btn = GameObject().GetComponent<engine::Button>();
  if (btn)
    btn->onClick.AddListener([this] { Give(); });
  else
    engine::Log::Error("a free-coin item has no button on its own object; its offer cannot be taken");
}

// Keeps a pointer to the offer, not a copy, so the offer must stay at its address as long as this
// item can be clicked.
void FreeCoinItem::Set(FreeCoinClass::ItemClass& item) {
  itemProfile = &item;
  if (iconImg) iconImg->sprite = item.icon;
  if (msgTxt) msgTxt->SetText(item.msg);
  // An offer without coins looks the same as a taken one: the button is off and the coin panel
  // hidden.
  if (item.reward <= 0 || item.gived) {
    ShowTaken();
    return;
  }
  if (rewardPanel) rewardPanel->SetActive(true);
  if (rewardCountTxt) rewardCountTxt->SetText(engine::U16(std::to_string(item.reward)));
}

void FreeCoinItem::ShowTaken() {
  if (btn) btn->SetInteractable(false);
  if (rewardPanel) rewardPanel->SetActive(false);
}

void FreeCoinItem::Give() {
  // Repeats the test from Set, so a click that still arrives after the offer was taken, or before
  // one was bound, pays nothing.
  if (!itemProfile || itemProfile->gived || itemProfile->reward <= 0) return;
  {
    // The coins and the taken mark: one commit, so the offer never pays twice nor takes without paying.
    engine::PlayerPrefs::Transaction taking;
    itemProfile->gived = true;
    DatabaseManager::Instance()->CurrencyProfile.Coin.AddValue(itemProfile->reward);
    itemProfile->Save();
  }
  AudioManager::Instance()->SFX.GetCoin();
  ShowTaken();
  // Paid first: the coins do not hang on whether the system can open the link.
  ZintarEngine::AndroidNativeHelper::OpenLink("the link of the offer \"" + itemProfile->name + "\"",
                                              itemProfile->openLink);
}

}  // namespace TavroWordGame
