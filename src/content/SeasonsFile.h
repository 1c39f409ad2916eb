#pragma once
#include <vector>

#include "content/SeasonGameClass.h"

namespace engine {
class Fields;
}

namespace TavroWordGame {

// The whole of seasons.json: every season in play order.
class SeasonsFile {
 public:
  std::vector<SeasonGameClass> Seasons;

  void Author(engine::Fields& f);
};

}  // namespace TavroWordGame
