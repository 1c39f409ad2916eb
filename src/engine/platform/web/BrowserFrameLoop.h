#pragma once
#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace engine::web {

// Hands the frame loop to the browser: one engine frame for each animation frame, paced by the
// browser. The engine is kept on the heap for as long as the page runs, since the browser calls back
// long after the function that started the game has returned.
//
// The page tells the loop when it must wait (hidden, or a phone held sideways): frames and sound
// stop and the clocks stand still until it may go on. The phone's back gesture reaches the game as
// its back key, and the assets that the page loads after the first frame are handed on as they
// arrive.
class BrowserFrameLoop {
 public:
  // What the game adds to the page's life.
  struct GameHooks {
    std::function<void()> onReturn;      // runs when the page goes on after a wait, before its next frame
    std::function<bool()> wantsTheRest;  // true once the page may load the rest of the assets
  };

  // Returns at once; the first frame runs at the next animation frame. When the game quits, the
  // player's data is written and the page is left; the loop stops and the engine is released.
  static void Start(std::unique_ptr<Engine> engine, GameHooks hooks);
};

}  // namespace engine::web
