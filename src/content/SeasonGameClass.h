#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/LevelDataClass.h"
#include "engine/assets/Sprite.h"

namespace TavroWordGame {

// One authored season: its levels in play order, the bonus paid at its end and its artwork.
class SeasonGameClass {
 public:
  // Artwork used on the board for every level of the season.
  class AssetsClass {
   public:
    engine::Sprite deckSpr;
    engine::Sprite answerBGSpr;
  };

  std::u16string name;
  engine::Sprite icon;
  std::vector<LevelDataClass> Levels;
  int32_t rewardCoin = 100;
  AssetsClass Assets;
};

}  // namespace TavroWordGame
