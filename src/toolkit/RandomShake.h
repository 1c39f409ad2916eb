#pragma once
#include "engine/math/Vector2.h"

namespace engine {
class Animator;
}

namespace TavroWordGame {

// Plays an animator's shake state now and then, after a pause drawn anew from `range` each time, on the
// game clock (stops while the game is paused) or the unscaled one.
class RandomShake {
 public:
  enum class Clock { Game, Unscaled };
  static constexpr const char* ShakeState = "Shake";

  explicit RandomShake(Clock on) : clock(on) {}

  // The next shake comes `pause` seconds from now.
  void WaitFrom(float pause);
  // The next shake comes after a pause drawn from range.
  void WaitRandom();
  // Shakes animator once the pause has run out, then draws the next pause.
  void Update(engine::Animator* animator);

  engine::Vector2 range{5, 10};  // seconds between shakes, least and most

 private:
  float Now() const;

  Clock clock;
  float last = 0;
  float pause = 0;
};

}  // namespace TavroWordGame
