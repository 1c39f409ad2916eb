#pragma once
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

// Sets the engine up as the command line asks, loads the start scene and runs the frame loop.
class GameApp {
 public:
  // The process exit status.
  static int Run(const CommandLine& options);
  // Everything before the frame loop: the command line's settings, the backend and the start scene.
  // Null when the game cannot start, with the reason printed and the exit status in status.
  static std::unique_ptr<engine::Engine> Start(const CommandLine& options, int& status);

 private:
  static int RunGame(const CommandLine& options);
};
