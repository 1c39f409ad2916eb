#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/LevelDataClass.h"
#include "engine/assets/Sprite.h"

namespace engine {
class Fields;
}

namespace TavroWordGame {

// One authored season: its levels in play order, the bonus paid at its end and its artwork.
class SeasonGameClass {
 public:
  // Artwork used on the board for every level of the season.
  class AssetsClass {
   public:
    engine::Sprite deckSpr;
    engine::Sprite answerBGSpr;

    void Author(engine::Fields& f);
  };

  std::u16string name;
  engine::Sprite icon;
  std::vector<LevelDataClass> Levels;
  int32_t rewardCoin = 100;
  AssetsClass Assets;

  // The fields in the order seasons.json gives them (the levels last, one a line).
  void Author(engine::Fields& f);
};

}  // namespace TavroWordGame
