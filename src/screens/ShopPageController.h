#pragma once
#include "frame/SceneBehaviourUI.h"

namespace engine {
class Button;
}

namespace TavroWordGame {

// The shop page. For now it shows the coin packs' place and closes through the back stack; buying
// comes with the store.
class ShopPageController : public SceneBehaviourUI<ShopPageController> {
 public:
  static constexpr const char* PageAddress = "Shop";

  void Author(engine::Fields& f) override;
  PagesEnum Page() const override { return PagesEnum::Shop; }

 protected:
  void Awake() override;

 private:
  engine::Button* backBtn = nullptr;
};

}  // namespace TavroWordGame
