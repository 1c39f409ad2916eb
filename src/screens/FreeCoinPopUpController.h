#pragma once
#include "frame/SceneBehaviourMinimalUI.h"
#include "screens/FreeCoinItem.h"
#include "toolkit/PoolHelper.h"

namespace engine {
class Button;
}

namespace TavroWordGame {

// The free-coin offers of the player database, listed once when the pop-up is made; each item
// keeps its own state from then on. It closes through the back stack.
class FreeCoinPopUpController : public SceneBehaviourMinimalUI<FreeCoinPopUpController> {
 public:
  static constexpr const char* PageAddress = "FreeCoinPopUp";

  class FreeCoinItemPool : public ZintarEngine::PoolHelper::PoolManager<FreeCoinItem> {};

  void Author(engine::Fields& f) override;

  const FreeCoinItemPool& ItemPool() const { return itemPool; }

 protected:
  void Awake() override;

 private:
  engine::Button* backBtn = nullptr;
  FreeCoinItemPool itemPool;
  // The list container stacks nothing itself: item i stands i times this far below the first.
  float itemSpacing = 250;
};

}  // namespace TavroWordGame
