/*
 * Moves letter items to randomly exchanged places through a chain of tweens per item. Start picks
 * the places and launches the chains; RunStep starts one tween whose end action calls RunStep for
 * the next step, until End gives the animator back. Start goes through Stop first, so the chains
 * of two shuffles do not overlap.
 */
#include "board/BoardShuffle.h"

#include "board/ExtensionHelper.h"
#include "board/LevelRoutines.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace TavroWordGame {
namespace {

constexpr Vector3 kPulseScale{1.2f, 1.2f, 1.2f};
constexpr Vector3 kRestScale{1, 1, 1};
// Steps 0 to 5 start a tween; RunStep takes step 6 as the end of the chain.
constexpr size_t kSteps = 6;

// Step `step` of an item's chain: to the centre, two pulses, to its new place.
Tween::Handle StartStep(size_t step, Transform* t, Vector3 place, float speed, Tween::Callback next) {
  switch (step) {
    case 0:
      return Tween::MoveTo(t, {0, 0, 0}, speed, true, false, true, std::move(next));
    case 1:
    case 3:
      return Tween::ScaleTo(t, kPulseScale, 2 * speed, true, true, std::move(next));
    case 2:
    case 4:
      return Tween::ScaleTo(t, kRestScale, 2 * speed, true, true, std::move(next));
    default:
      return Tween::MoveTo(t, place, speed, true, false, true, std::move(next));
  }
}

}  // namespace

void BoardShuffle::Start(const std::vector<Item>& items, float speed, LevelRoutines& routines) {
  std::vector<Vector3> places;
  // Read before Stop, which clears the chains: an item caught halfway would otherwise pass on its
  // momentary position as a place.
  for (size_t k = 0; k < items.size(); ++k)
    places.push_back(k < chains.size() && !chains[k].ended ? chains[k].target : items[k].root->LocalPosition());
  Stop();
  const auto n = static_cast<int32_t>(items.size());
  ExtensionHelper::Shuffle(places, n);
  shuffling = n > 0;
  // The vector is filled before the first step runs, because RunStep holds a reference into it
  // that growth would invalidate.
  for (size_t k = 0; k < items.size(); ++k) chains.push_back({items[k], places[k], {}, false});
  for (size_t k = 0; k < chains.size(); ++k) {
    chains[k].item.animator->SetEnabled(false);  // so that its poses do not fight the motion
    RunStep(k, 0, speed, routines);
  }
}

void BoardShuffle::RunStep(size_t chain, size_t step, float speed, LevelRoutines& routines) {
  Chain& running = chains[chain];
  if (step == kSteps) {
    End(running);
    return;
  }
  // The end action checks this weak pointer, so a tween that outlasts the shuffle does nothing.
  const std::weak_ptr<BoardShuffle*> alive = self;
  running.step = StartStep(step, running.item.root, running.target, speed, [alive, chain, step, speed, &routines] {
    if (const auto shuffle = alive.lock()) (*shuffle)->RunStep(chain, step + 1, speed, routines);
  });
  routines.Add(running.step);
}

void BoardShuffle::End(Chain& chain) {
  chain.ended = true;
  shuffling = false;
  chain.item.animator->SetEnabled(true);
}

void BoardShuffle::Stop() {
  for (Chain& chain : chains) {
    if (chain.ended) continue;
    Tween::Stop(chain.step);
    chain.item.root->SetLocalScale(kRestScale);
    End(chain);
  }
  chains.clear();
  shuffling = false;
}

}  // namespace TavroWordGame
