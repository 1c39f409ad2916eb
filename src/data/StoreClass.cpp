#include "data/StoreClass.h"

#include "engine/base/Log.h"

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
