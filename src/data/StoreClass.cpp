#include "data/StoreClass.h"

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace TavroWordGame {

void StoreClass::ItemClass::Author(engine::Fields& f) {
  f("name", name)("itemId", itemId)("icon", icon)("currencyCount", currencyCount)("price", price);
}

void StoreClass::Add(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Items.size()) {
    engine::Log::Error("store item " + std::to_string(index) + " does not exist (" + std::to_string(Items.size()) +
                       " items); nothing is paid");
    return;
  }
  if (!balance) {
    engine::Log::Error("the store has no balance to pay into; item " + Items[static_cast<size_t>(index)].itemId +
                       " pays nothing");
    return;
  }
  balance->AddValue(Items[static_cast<size_t>(index)].currencyCount);
}

std::vector<std::string> StoreClass::skus() const {
  std::vector<std::string> ids;
  ids.reserve(Items.size());
  for (const ItemClass& item : Items) ids.push_back(item.itemId);
  return ids;
}

}  // namespace TavroWordGame

namespace TavroWordGame {

namespace {
std::string PaidKey(const std::string& transactionId) { return std::string(StoreClass::PaidKEYBase) + transactionId; }
}  // namespace

int32_t StoreClass::IndexOf(const std::string& productId) const {
  // If two packs share an itemId, the first one is found.
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].itemId == productId) return static_cast<int32_t>(i);
  return -1;
}

bool StoreClass::Pay(const std::string& productId, const std::string& transactionId) {
  const int32_t index = IndexOf(productId);
  if (index < 0) {
    engine::Log::Error("no coin pack is sold as \"" + productId + "\"; its purchase is not paid");
    return false;
  }
  if (!balance) {
    engine::Log::Error("the store has no balance to pay into; \"" + productId + "\" is not paid");
    return false;
  }
  if (!IsPaid(transactionId)) {
    // The coins and the paid mark belong together: one is never stored without the other.
    PlayerPrefs::Transaction payment;
    balance->AddValue(Items[static_cast<size_t>(index)].currencyCount);
    PlayerPrefs::SetString(PaidKey(transactionId), productId);
  }
  // Durable in the file itself and in its last good copy, so that neither a lost log nor a recovery
  // from the copy can take what was bought once the store has forgotten the purchase.
  if (PlayerPrefs::RetryUnsaved() && PlayerPrefs::Save() && PlayerPrefs::BackUp()) return true;
  engine::Log::Error("the coins of \"" + productId + "\" (" + transactionId +
                     ") are not safely stored yet; the purchase stays with the store");
  return false;
}

bool StoreClass::IsPaid(const std::string& transactionId) const { return PlayerPrefs::HasKey(PaidKey(transactionId)); }

}  // namespace TavroWordGame
