#pragma once
#include "app/CommandLine.h"

// Sets the engine up as the command line asks, loads the start scene and runs the frame loop.
class GameApp {
 public:
  // The process exit status.
  static int Run(const CommandLine& options);
  // Until the main menu exists the map stands in for it, and the game opens on the level list of the
  // player's current season. Called once the start scene is loaded.
  static void OpenLevelSelection();

 private:
  static int RunGame(const CommandLine& options);
};
