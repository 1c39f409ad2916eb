#pragma once
#include "data/FreeCoinClass.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// One free-coin offer on the list: its picture, message and coins. Taking it pays the coins at
// once, marks the offer taken for good and opens its link with the system.
class FreeCoinItem : public engine::Component {
 public:
  void Author(engine::Fields& f) override;

  // btn is the button on the item's own object; its click takes the offer.
  void Init();
  void Set(FreeCoinClass::ItemClass& item);

  engine::Button* Btn() const { return btn; }
  const FreeCoinClass::ItemClass* ItemProfile() const { return itemProfile; }

 private:
  void Give();
  void ShowTaken();

  engine::Button* btn = nullptr;
  engine::Image* iconImg = nullptr;
  engine::TextLabel* msgTxt = nullptr;
  engine::SceneObject* rewardPanel = nullptr;
  engine::TextLabel* rewardCountTxt = nullptr;
  FreeCoinClass::ItemClass* itemProfile = nullptr;
};

}  // namespace TavroWordGame
