#pragma once
#include <functional>

namespace TavroWordGame {

// The flight of earned coins over the pages, which season progress starts when a level is paid.
// The overlay of the frame layer implements it and registers where it is found
// (engine::Provider<CoinFlight>); nothing found means there is no overlay to fly them.
class CoinFlight {
 public:
  virtual ~CoinFlight() = default;
  // endAction (may be empty) runs once, when the flight has ended.
  virtual void FlyEarnedCoins(std::function<void()> endAction) = 0;
};

}  // namespace TavroWordGame
