#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CurrencyProfileClass.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Fields.h"
#include "services/PurchasePayer.h"

namespace TavroWordGame {

// The coin packs sold in the shop, each tied to a product of the purchase service. It pays the
// purchase manager's completed purchases: the pack's coins and the transaction's paid mark
// ("IAP_Paid_" + transaction id, holding the product id) are written together.
class StoreClass : public PurchasePayer {
 public:
  static constexpr std::string_view PaidKEYBase = "IAP_Paid_";

  class ItemClass {
   public:
    std::string name;    // a label for the author; not shown
    std::string itemId;  // the product identifier of the purchase service
    engine::Sprite icon;
    int32_t currencyCount = 0;
    int32_t price = 0;

    void Author(engine::Fields& f);
  };

  std::vector<ItemClass> Items;

  void Author(engine::Fields& f) { f("Items", Items); }

  // The balance that bought packs are paid into.
  void PayInto(CurrencyProfileClass::CoinCurrency& coin) { balance = &coin; }

  // Grants the coins of pack index, after its purchase went through. An index that names no pack
  // is logged and pays nothing.
  void Add(int32_t index);

  // The product identifier of every pack, in order.
  std::vector<std::string> skus() const;
  // The index of the pack sold as productId, or -1.
  int32_t IndexOf(const std::string& productId) const;

  // PurchasePayer.
  bool Pay(const std::string& productId, const std::string& transactionId) override;
  bool IsPaid(const std::string& transactionId) const override;

 private:
  CurrencyProfileClass::CoinCurrency* balance = nullptr;
};

}  // namespace TavroWordGame
