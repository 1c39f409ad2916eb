#pragma once
#include "app/CommandLine.h"

// Sets the engine up as the command line asks, loads the start scene and runs the frame loop.
class GameApp {
 public:
  // The process exit status.
  static int Run(const CommandLine& options);

 private:
  static int RunGame(const CommandLine& options);
};
