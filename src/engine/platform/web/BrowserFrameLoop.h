#pragma once
#include <memory>

namespace engine {
class Engine;
}

namespace engine::web {

// Hands the frame loop to the browser: one engine frame for each animation frame, paced by the
// browser. The engine is kept on the heap for as long as the page runs, since the browser calls back
// long after the function that started the game has returned.
class BrowserFrameLoop {
 public:
  // Returns at once; the first frame runs at the next animation frame. When the game quits, the loop
  // stops and the engine is released.
  static void Start(std::unique_ptr<Engine> engine);
};

}  // namespace engine::web
