#pragma once
#include <cstdint>
#include <vector>

namespace TavroWordGame {

// What the game page's board is built with, hence what a level may need of it: the letter items
// of the wheel, the letter counts that have a wheel layout, the rows and cells of the grids, and
// the letter sounds that tracing plays by the guess's length.
struct BoardLimits {
  int32_t wordsCount = 7;
  std::vector<int32_t> wheelLayoutCounts = {3, 4, 5, 6, 7};
  int32_t lineOfItemsCount = 10;
  int32_t singleLineRows = 5;  // up to five answers use one column
  int32_t dualLineRows = 10;   // six or more use two columns of five rows
  int32_t letterSounds = 10;   // clips of the audio manager's letter array
};

}  // namespace TavroWordGame
