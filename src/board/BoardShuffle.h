#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "toolkit/Tween.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace TavroWordGame {

class LevelRoutines;

// The wheel's shuffle: the shown letter items gather in the centre, pulse twice and spread to each
// other's places, each on a chain of tweens of its own. Their animators stay off while they move.
class BoardShuffle {
 public:
  struct Item {
    engine::Transform* root = nullptr;
    engine::Animator* animator = nullptr;
  };

  // `shuffling` is set from a start until the first item ends its chain.
  explicit BoardShuffle(bool& flag) : shuffling(flag) {}
  // The tweens' end actions point at this one object.
  BoardShuffle(const BoardShuffle&) = delete;
  BoardShuffle& operator=(const BoardShuffle&) = delete;

  // Shuffles the places of `items` and starts their chains; each step's tween joins `routines`.
  // An item still on its way from the last shuffle counts as standing where it is going.
  void Start(const std::vector<Item>& items, float speed, LevelRoutines& routines);
  // Ends every chain where it is: the items left on the way get their rest size and their animator
  // back, and `shuffling` is cleared. The tweens themselves are stopped by their group or here.
  void Stop();

 private:
  struct Chain {
    Item item;
    engine::Vector3 target;
    Tween::Handle step;  // the running tween of the chain
    bool ended = false;
  };
  void RunStep(size_t chain, size_t step, float speed, LevelRoutines& routines);
  void End(Chain& chain);

  bool& shuffling;
  std::vector<Chain> chains;
  // Lets a tween's end action see whether this shuffle still exists.
  std::shared_ptr<BoardShuffle*> self = std::make_shared<BoardShuffle*>(this);
};

}  // namespace TavroWordGame
