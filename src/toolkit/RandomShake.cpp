/*
 * Keeps a start time and a pause; once the clock has passed their sum, an update plays the state
 * and starts the next wait.
 */
#include "toolkit/RandomShake.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace TavroWordGame {

float RandomShake::Now() const {
  return clock == Clock::Game ? engine::Time::GameTime() : engine::Time::UnscaledTime();
}

void RandomShake::WaitFrom(float seconds) {
  pause = seconds;
  last = Now();
}

void RandomShake::WaitRandom() { WaitFrom(engine::Random::Range(range.x, range.y)); }

void RandomShake::Update(engine::Animator* animator) {
  if (Now() <= last + pause) return;
  // A null animator still uses up the pause.
  if (animator) animator->Play(ShakeState);
  WaitRandom();
}

}  // namespace TavroWordGame
