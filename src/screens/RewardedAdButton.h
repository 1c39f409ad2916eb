#pragma once
#include <cstdint>
#include <functional>

#include "toolkit/RandomShake.h"

namespace engine {
class Animator;
class Button;
class Fields;
}  // namespace engine

namespace TavroWordGame {

// A page's rewarded-video button: its caption shows the reward, a tap plays a video that pays the
// reward with the coin sound when watched to its end, and it shakes now and then on the real clock.
class RewardedAdButton {
 public:
  // The page's own fields for it: "adsBtn", "adsReward", "shakeAnimationRate".
  void Author(engine::Fields& f);
  // Writes the caption and listens to the button; afterPaid runs once a reward has been paid.
  void Init(std::function<void()> afterPaid = {});
  // Plays a rewarded video; watched to its end, it pays the reward.
  void Play();
  void Update() { shake.Update(animator); }

  engine::Button* Button() const { return button; }
  int32_t Reward() const { return reward; }

 private:
  engine::Button* button = nullptr;
  int32_t reward = 35;
  RandomShake shake{RandomShake::Clock::Unscaled};
  engine::Animator* animator = nullptr;
  std::function<void()> paid;
};

}  // namespace TavroWordGame
