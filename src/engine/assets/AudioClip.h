#pragma once
#include <string>

namespace engine {

// A sound clip is addressed by its asset name: "sfx/coin" is assets/Sounds/sfx/coin.wav (or .ogg).
struct AudioClip {
  std::string name;

  bool IsEmpty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
