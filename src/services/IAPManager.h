#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/services/PurchaseService.h"

// Buys the game's consumable coin packs through the purchase service. It knows product
// identifiers only; what a pack gives is the shop's business. Each purchase reports once to the
// caller that asked for it: true when bought, false when it failed or could not start.
class IAPManager : public engine::Component, public engine::StoreListener {
 public:
  struct ItemClass {
    std::string name;      // a label for the author
    std::string itemName;  // the store's product identifier
    void Author(engine::Fields& f);
  };

  static constexpr const char* PrefabAddress = "Managers/IAPManager";

  // The manager in the scene, or else one made from its template (kept through scene loads).
  static IAPManager* Instance();

  void Author(engine::Fields& f) override;

  std::string RSAKey;
  // The products to register; authored in the template (or set before InitStoreIAP).
  std::vector<ItemClass> Items;

  // Registers every product of Items and connects to the service, which answers later.
  void InitStoreIAP();
  // Replaces any caller still waiting. While the service is not ready the purchase cannot start
  // and resultPurchase hears false at once.
  void Purchase(const std::string& itemId, std::function<void(bool)> resultPurchase);
  void Purchase(int32_t itemIndex, std::function<void(bool)> resultPurchase);
  void PurchaseSuccess();
  void PurchaseFailed(const std::string& error);
  bool IsStoreReady() const { return storeIAPController != nullptr; }

  // The service's answers.
  void OnInitialized(engine::StoreController& controller) override;
  void OnInitializeFailed(engine::InitializationFailureReason reason) override;
  engine::PurchaseProcessingResult ProcessPurchase(const std::string& productId) override;
  void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason) override;

 protected:
  void OnDestroy() override;

 private:
  // Runs and clears the waiting callback (cleared first, so that it may start the next purchase).
  void Report(bool bought);

  engine::StoreController* storeIAPController = nullptr;
  std::function<void(bool)> resultPurchase;
  static inline engine::WeakRef<IAPManager> instance;
};
