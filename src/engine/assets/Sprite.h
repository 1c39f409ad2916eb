#pragma once
#include <string>

namespace engine {

// A sprite is addressed by its asset name: "ui/coin" is assets/Sprites/ui/coin.png.
// The backend loads the pixels when it first draws it; game code only passes the handle around.
struct Sprite {
  std::string name;

  bool IsEmpty() const { return name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine
