/*
 * Sells the listed items through the registered purchase service and passes the result to the
 * caller that asked. InitStoreIAP hands the service the products and this object as listener, and
 * OnInitialized later brings the controller without which Purchase refuses to start. Purchase
 * fills the single waiting slot; the service answers through ProcessPurchase or OnPurchaseFailed,
 * and a matching answer empties the slot through Report. A receipt goes through PayOnce before it
 * is confirmed, even when the slot is empty or names another product.
 */
#include "services/IAPManager.h"

#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "services/PurchasePayer.h"
#include "toolkit/PersianNumberFormat.h"
#include "toolkit/Singleton.h"

using namespace engine;
using TavroWordGame::PurchasePayer;

TAVRO_COMPONENT(IAPManager);

void IAPManager::ItemClass::Author(Fields& f) { f("name", name)("itemName", itemName)("title", title)("price", price); }

void IAPManager::Author(Fields& f) { f("RSAKey", RSAKey)("Items", Items); }

IAPManager* IAPManager::Instance() {
  return TavroWordGame::Singleton::FoundOrMade(instance, "IAPManager", PrefabAddress);
}

std::u16string IAPManager::PriceText(int32_t tomans) {
  // Zero and negative prices give an empty text, so no price is shown instead of "0".
  if (tomans <= 0) return {};
  return ZintarEngine::PersianNumberFormat::Grouped(tomans) + u" تومان";
}

void IAPManager::InitStoreIAP() {
  std::vector<ProductDefinition> products;
  for (const auto& item : Items) products.push_back({item.itemName, item.title, PriceText(item.price)});
  PurchaseService* service = Provider<PurchaseService>::Find();
  if (!service) {
    Log::Error("IAPManager: no purchase service is registered; nothing can be bought in this run");
    return;
  }
  // A repeated call may find another service registered; the former one is disconnected first, so
  // that one service at a time answers this listener.
  if (storeService && storeService != service) storeService->Disconnect(*this);
  storeService = service;
  storeService->Initialize(*this, std::move(products));
}

void IAPManager::Purchase(const std::string& itemId, std::function<void(bool)> result) {
  if (!storeIAPController) {
    Log::Warning("IAPManager: the store is not ready; \"" + itemId + "\" cannot be bought now");
    if (result) result(false);
    return;
  }
  // No timer watches a silent store: the limit is tested here, when the next purchase is asked
  // for. With a limit of 60, a purchase started at 100 is given up by a call at 160 or later.
  if (waiting && Time::PreciseRealTime() - waiting->since >= AnswerTimeLimitSeconds) {
    Log::Warning("IAPManager: the purchase of \"" + waiting->productId + "\" failed: the store gave no answer in " +
                 std::to_string(static_cast<int>(AnswerTimeLimitSeconds)) +
                 " seconds; should it still complete, it is paid");
    Report(false);
  }
  // Tested again after the time limit, because the callback that Report(false) ran may itself have
  // started a new purchase, which must not be overwritten.
  if (waiting) {
    Log::Warning("IAPManager: the purchase of \"" + waiting->productId + "\" still runs; \"" + itemId +
                 "\" cannot be bought until it ends");
    if (result) result(false);
    return;
  }
  // The slot is filled before the store is called, so an answer that came during InitiatePurchase
  // would already find its caller.
  waiting = Waiting{itemId, std::move(result), Time::PreciseRealTime()};
  storeIAPController->InitiatePurchase(itemId);
}

void IAPManager::Purchase(int32_t itemIndex, std::function<void(bool)> result) {
  // The sign is tested before the cast, since -1 as size_t would be a huge index. With three
  // items, 0 to 2 pass.
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= Items.size()) {
    Log::Error("IAPManager: there is no item " + std::to_string(itemIndex) + " among " + std::to_string(Items.size()));
    if (result) result(false);
    return;
  }
  Purchase(Items[static_cast<size_t>(itemIndex)].itemName, std::move(result));
}

void IAPManager::Report(bool bought) {
  if (!waiting) return;
  const std::function<void(bool)> result = std::move(waiting->result);
  waiting.reset();
  if (result) result(bought);
}

void IAPManager::PurchaseSuccess() { Report(true); }

void IAPManager::PurchaseFailed(const std::string& error) {
  if (waiting) Log::Warning("IAPManager: the purchase of \"" + waiting->productId + "\" failed: " + error);
  Report(false);
}

void IAPManager::OnInitialized(StoreController& controller) { storeIAPController = &controller; }

void IAPManager::OnInitializeFailed(InitializationFailureReason) {
  Log::Warning("IAPManager: the purchase service did not start; nothing can be bought in this run");
}

bool IAPManager::PayOnce(const PurchaseReceipt& receipt) {
  PurchasePayer* payer = Provider<PurchasePayer>::Find();
  if (!payer) {
    Log::Error("IAPManager: nobody pays for \"" + receipt.productId + "\"; the purchase is kept for a later start");
    return false;
  }
  // This test chooses a log line only. Pay is called either way and, by its contract, does not pay
  // a marked transaction again.
  if (payer->IsPaid(receipt.transactionId))
    Log::Info("IAPManager: \"" + receipt.productId + "\" (" + receipt.transactionId +
              ") came again and was paid before; it is only consumed");
  if (!payer->Pay(receipt.productId, receipt.transactionId)) {
    Log::Error("IAPManager: \"" + receipt.productId + "\" (" + receipt.transactionId +
               ") was bought but its payment is not safely stored; it is kept for a later start");
    return false;
  }
  return true;
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const PurchaseReceipt& receipt) {
  // A caller hears only of the product it asked for; any other completed purchase is paid all the same.
  const bool asked = waiting && waiting->productId == receipt.productId;
  if (!PayOnce(receipt)) {
    if (asked) PurchaseFailed("its payment is not safely stored");
    return PurchaseProcessingResult::Pending;
  }
  // Confirmed before the caller hears of it, because the callback may start the next purchase at
  // once.
  if (storeIAPController) storeIAPController->ConfirmPendingPurchase(receipt);
  if (asked) PurchaseSuccess();
  return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
  // An answer for another product must leave the slot alone, or the running purchase would lose
  // its caller.
  if (!waiting || waiting->productId != productId) {
    Log::Warning("IAPManager: a failure of \"" + productId + "\" (" + PurchaseFailureReasonName(reason) +
                 ") that nobody waits for is ignored");
    return;
  }
  PurchaseFailed(PurchaseFailureReasonName(reason));
}

void IAPManager::OnDestroy() {
  if (storeService) storeService->Disconnect(*this);
  storeService = nullptr;
  storeIAPController = nullptr;
}
