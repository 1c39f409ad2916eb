#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/SceneBehaviourUI.h"
#include "screens/RewardedAdButton.h"

namespace engine {
class Button;
struct Sprite;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// The shop: one item per coin pack of the store records, bought through the purchase manager (which
// pays the pack itself) while the screen is covered, the player's balance, and a shaking ad button
// that pays adsReward coins for a rewarded video watched to its end.
class ShopPageController : public SceneBehaviourUI<ShopPageController> {
 public:
  static constexpr const char* PageAddress = "Shop";
  static constexpr const char* ItemEvent = "Item";
  // The cover comes off on the purchase's answer, or after this many seconds of game time.
  static constexpr float CoverSeconds = 4;

  // One pack on the page: its coins and the buy caption on its button.
  class ItemClass {
   public:
    std::string name;  // a label of the item in the template; not shown
    engine::TextLabel* countCurrencyTxt = nullptr;
    engine::TextLabel* priceTxt = nullptr;
    engine::Button* btn = nullptr;
    std::u16string buyTxt = u"\uFE80\uFE8D\uFEAE\uFEB7";

    void Author(engine::Fields& f);
    // price and icon are accepted and not shown: the store's own screen tells the price.
    void Init(const std::u16string& currency, const std::u16string& price, const engine::Sprite& icon,
              std::function<void()> btnAction);
  };

  void Author(engine::Fields& f) override;
  PagesEnum Page() const override { return PagesEnum::Shop; }
  void Show() override;

  void HideBlackScreen();

  const std::vector<ItemClass>& Items() const { return items; }
  int32_t AdsReward() const { return ads.Reward(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Buy(size_t index);
  void Result(bool success);
  // The balance text, and the game page's counter when the shop stands over a level.
  void ShowBalance();

  std::vector<ItemClass> items;
  engine::TextLabel* priceTxt = nullptr;
  engine::Button* backBtn = nullptr;
  RewardedAdButton ads;
  bool covered = false;  // the shop's purchase cover is on
};

}  // namespace TavroWordGame
