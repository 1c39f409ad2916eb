#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/IDBItem.h"
#include "engine/core/Fields.h"

namespace TavroWordGame {

// The player's currencies; the game has one, the coin balance.
class CurrencyProfileClass : public IDBItem {
 public:
  // One balance, stored under its own key. A new player starts with the authored initValue, which
  // is not written until the balance first changes.
  class CurrencyItemClass : public IDBItem {
   public:
    static constexpr std::string_view KEYBase = "Currency_";

    virtual std::string KEY() const { return std::string(KEYBase); }
    int32_t Value() const { return value; }

    // Adds amount (negative to spend; there is no lower bound) and writes the balance; false when
    // the store could not take the write (the balance is still changed for this run).
    bool AddValue(int32_t amount);
    bool CheckValue(int32_t amount) const { return value >= amount; }

    void Author(engine::Fields& f) { f("initValue", initValue); }

    void Init() override {}
    void Load() override;
    void Save() override;

   private:
    int32_t value = 0;
    int32_t initValue = 0;
  };

  class CoinCurrency : public CurrencyItemClass {
   public:
    std::string KEY() const override { return std::string(KEYBase) + "Coin"; }
  };

  CoinCurrency Coin;

  void Author(engine::Fields& f) { f("Coin", Coin); }

  void Init() override {}
  void Load() override { Coin.Load(); }
  void Save() override { Coin.Save(); }
};

}  // namespace TavroWordGame
