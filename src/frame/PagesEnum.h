#pragma once
#include <cstdint>

namespace TavroWordGame {

// The places of the game that PageChanger switches between, and the other page identities.
enum class PagesEnum : int32_t {
  None = 0,
  Home = 1,
  Shop = 2,
  WheelOfFortune = 3,
  Game = 4,
  Map = 5,
  SelectLevel = 6,
  Splash = 7,
};

// "Home", "Shop", …, for messages; "PagesEnum(<n>)" for a value outside the list.
const char* PageName(PagesEnum page);

}  // namespace TavroWordGame
