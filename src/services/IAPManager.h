#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/services/PurchaseService.h"

// Buys the game's consumable coin packs through the purchase service. Every completed purchase is
// paid here, through the player database's store record (PurchasePayer), whether a page waits for
// it or not (one left from an earlier run comes again at start-up), and consumed only once its
// payment is safely stored; otherwise the store keeps it and delivers it again at the next start.
// Each purchase reports once to the caller that asked for it: true when bought and paid, false
// when it failed, could not start, or another purchase was still running.
class IAPManager : public engine::Component, public engine::StoreListener {
 public:
  struct ItemClass {
    std::string name;      // a label for the author
    std::string itemName;  // the store's product identifier
    std::u16string title;  // what the store's own screens call the product
    int32_t price = 0;     // and its price there, in tomans (none shown when 0)
    void Author(engine::Fields& f);
  };

  static constexpr const char* PrefabAddress = "Managers/IAPManager";
  static constexpr double AnswerTimeLimitSeconds = 60;

  // The manager in the scene, or else one made from its template (kept through scene loads).
  static IAPManager* Instance();

  void Author(engine::Fields& f) override;

  std::string RSAKey;
  // The products to register; authored in the template (or set before InitStoreIAP).
  std::vector<ItemClass> Items;

  // The price as the store's screens write it: "۹٬۰۰۰ تومان"; empty for none.
  static std::u16string PriceText(int32_t tomans);
  // Registers every product of Items and connects to the service, which answers later; with no
  // service registered, nothing can be bought (logged).
  void InitStoreIAP();
  // While the service is not ready, or another purchase still runs, the purchase cannot start and
  // resultPurchase hears false at once; the purchase that runs keeps its own caller. One the store
  // has not answered for AnswerTimeLimitSeconds (on the engine's real clock) no longer blocks: its
  // caller hears false, and its completion, should it still come, is paid all the same.
  void Purchase(const std::string& itemId, std::function<void(bool)> resultPurchase);
  void Purchase(int32_t itemIndex, std::function<void(bool)> resultPurchase);
  void PurchaseSuccess();
  void PurchaseFailed(const std::string& error);
  bool IsStoreReady() const { return storeIAPController != nullptr; }

  // The service's answers.
  void OnInitialized(engine::StoreController& controller) override;
  void OnInitializeFailed(engine::InitializationFailureReason reason) override;
  engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseReceipt& receipt) override;
  void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason) override;

 protected:
  void OnDestroy() override;

 private:
  // The purchase that runs and the caller that waits for it.
  struct Waiting {
    std::string productId;
    std::function<void(bool)> result;
    double since;  // the real clock when it started
  };

  // Runs and clears the waiting callback (cleared first, so that it may start the next purchase).
  void Report(bool bought);
  // Pays the receipt unless it was paid before; false while its payment is not safely stored.
  bool PayOnce(const engine::PurchaseReceipt& receipt);

  // The registered service this manager connected to, and hears from until it goes.
  engine::PurchaseService* storeService = nullptr;
  engine::StoreController* storeIAPController = nullptr;
  std::optional<Waiting> waiting;
  static inline engine::WeakRef<IAPManager> instance;
};
