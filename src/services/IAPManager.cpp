#include "services/IAPManager.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateInstance.h"
#include "engine/services/SandboxStore.h"

using namespace engine;

TAVRO_COMPONENT(IAPManager);

void IAPManager::ItemClass::Author(Fields& f) { f("name", name)("itemName", itemName); }

void IAPManager::Author(Fields& f) { f("RSAKey", RSAKey)("Items", Items); }

IAPManager* IAPManager::Instance() {
  if (instance) return instance.Get();
  instance = Scene::Current().FindComponent<IAPManager>();
  if (!instance) {
    instance = engine::InstantiateWithComponent<IAPManager>(PrefabAddress, "IAPManager");
    if (instance) Scene::Current().KeepOnLoad(&instance->GameObject());
  }
  return instance.Get();
}

void IAPManager::InitStoreIAP() {
  std::vector<std::string> products;
  for (const auto& item : Items) products.push_back(item.itemName);
  SandboxStore::Instance().Initialize(*this, std::move(products));
}

void IAPManager::Purchase(const std::string& itemId, std::function<void(bool)> result) {
  if (!storeIAPController) {
    Log::Warning("IAPManager: the store is not ready; \"" + itemId + "\" cannot be bought now");
    if (result) result(false);
    return;
  }
  resultPurchase = std::move(result);
  storeIAPController->InitiatePurchase(itemId);
}

void IAPManager::Purchase(int32_t itemIndex, std::function<void(bool)> result) {
  if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= Items.size()) {
    Log::Error("IAPManager: there is no item " + std::to_string(itemIndex) + " among " + std::to_string(Items.size()));
    if (result) result(false);
    return;
  }
  Purchase(Items[static_cast<size_t>(itemIndex)].itemName, std::move(result));
}

void IAPManager::Report(bool bought) {
  if (!resultPurchase) return;
  const auto waiting = std::move(resultPurchase);
  resultPurchase = nullptr;
  waiting(bought);
}

void IAPManager::PurchaseSuccess() { Report(true); }

void IAPManager::PurchaseFailed(const std::string&) { Report(false); }

void IAPManager::OnInitialized(StoreController& controller) { storeIAPController = &controller; }

void IAPManager::OnInitializeFailed(InitializationFailureReason) {
  Log::Warning("IAPManager: the purchase service did not start; nothing can be bought in this run");
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const std::string& productId) {
  PurchaseSuccess();
  storeIAPController->ConfirmPendingPurchase(productId);
  return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const std::string&, PurchaseFailureReason reason) {
  PurchaseFailed(PurchaseFailureReasonName(reason));
}

void IAPManager::OnDestroy() {
  SandboxStore::Instance().Disconnect(*this);
  storeIAPController = nullptr;
}
