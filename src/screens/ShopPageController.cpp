/*
 * Fills the shop page from the store records, starts purchases and keeps the shown balance
 * current. Buy puts the cover on; the purchase's answer in Result or a delayed call takes it off,
 * both through HideBlackScreen, with the covered flag as their shared state. No coins are added
 * here: the balance is read again from the profile when the page is shown, after a purchase's
 * answer and when the ad button calls back.
 */
#include "screens/ShopPageController.h"

#include <string>

#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "frame/PageChanger.h"
#include "frame/UIManager.h"
#include "screens/GamePageController.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"
#include "services/IAPManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(ShopPageController);
[[maybe_unused]] static const bool shopPlaceRegistered = PageChanger::RegisterPage<ShopPageController>(PagesEnum::Shop);

namespace {
std::u16string Decimal(int32_t value) { return engine::U16(std::to_string(value)); }
int32_t Balance() { return DatabaseManager::Instance()->CurrencyProfile.Coin.Value(); }
}  // namespace

void ShopPageController::ItemClass::Author(engine::Fields& f) {
  f("name", name)("countCurrencyTxt", countCurrencyTxt)("priceTxt", priceTxt)("btn", btn)("buyTxt", buyTxt);
}

void ShopPageController::ItemClass::Init(const std::u16string& currency, const std::u16string&, const engine::Sprite&,
                                         std::function<void()> btnAction) {
  if (countCurrencyTxt) countCurrencyTxt->SetText(currency);
  if (priceTxt) priceTxt->SetText(buyTxt);
  // Init adds a listener on each call and removes none, so it is to run once per item.
  if (btn) btn->onClick.AddListener(std::move(btnAction));
}

void ShopPageController::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("items", items)("priceTxt", priceTxt)("backBtn", backBtn);
  ads.Author(f);
}

void ShopPageController::Awake() {
  SceneBehaviourUI::Awake();
  if (backBtn) backBtn->onClick.AddListener([this] { ApplyBack(); });
  const auto& records = DatabaseManager::Instance()->Store.Items;
  if (items.size() > records.size())
    engine::Log::Error("the shop shows " + std::to_string(items.size()) + " items for " +
                       std::to_string(records.size()) + " coin packs; the items without a pack stay unwired");
  // Items and records are paired by position. With 6 items and 4 records, items 0 to 3 are wired
  // and 4 and 5 are left as authored; with more records than items, the extra records do not
  // appear. The listener keeps the index, and Buy looks the record up at each click.
  for (size_t i = 0; i < items.size() && i < records.size(); ++i)
    items[i].Init(Decimal(records[i].currencyCount), Decimal(records[i].price), records[i].icon, [this, i] { Buy(i); });
  ads.Init([this] { ShowBalance(); });
}

void ShopPageController::Buy(size_t index) {
  // The cover lets the pointer through: one purchase at a time is the shop's own rule.
  if (covered) return;
  const StoreClass::ItemClass& record = DatabaseManager::Instance()->Store.Items.at(index);
  // The event name carries the pack: an itemId of "pack1" is reported as "Item_pack1". Clicks that
  // arrive while the cover is on are not reported, because Buy has returned by then.
  GameAnalyticsManager::Click(PageAddress, std::string(ItemEvent) + "_" + record.itemId);
  if (UIManager* overlay = UIManager::Instance()) overlay->BlackScreenState(true);
  // Set before Purchase is called, so that an answer given inside that call finds the cover on and
  // can take it off.
  covered = true;
  if (IAPManager* purchases = IAPManager::Instance())
    purchases->Purchase(record.itemId, [this](bool success) { Result(success); });
  // Keeps a purchase without an answer from blocking the shop. It only lifts the cover: the
  // purchase is not cancelled, and an answer that comes later still reaches Result and refreshes
  // the balance.
  Invoke([this] { HideBlackScreen(); }, CoverSeconds);
}

void ShopPageController::Result(bool success) {
  // The purchase manager has paid a completed purchase already; a failed one paid nothing.
  HideBlackScreen();
  if (success) AudioManager::Instance()->SFX.GetCoin();
  ShowBalance();
}

void ShopPageController::HideBlackScreen() {
  // Hiding a cover that is off already would play its fade once more over the shop.
  if (!covered) return;
  covered = false;
  if (UIManager* overlay = UIManager::Instance()) overlay->BlackScreenState(false);
}

void ShopPageController::Show() {
  SceneBehaviourUI::Show();
  ShowBalance();
  // The returned pointer is not used; the manager is asked for when the page opens and not first
  // at a purchase.
  IAPManager::Instance();
}

void ShopPageController::ShowBalance() {
  if (priceTxt) priceTxt->SetText(Decimal(Balance()));
  if (PageChanger::CurrentPage == PagesEnum::Game) GamePageController::Instance()->UpdateCoin(true);
}

void ShopPageController::Update() { ads.Update(); }

}  // namespace TavroWordGame
