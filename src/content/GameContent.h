#pragma once
#include <string>
#include <vector>

#include "content/ExtraWordDatabase.h"
#include "content/SeasonGameClass.h"

namespace TavroWordGame {

// Everything authored about the puzzles: the seasons in play order and the extra-word dictionary.
struct GameContent {
  std::vector<SeasonGameClass> seasons;
  ExtraWordDatabase extraWords;
  std::vector<std::string> packFiles;  // file name of each pack of extraWords, in pack order
};

}  // namespace TavroWordGame
