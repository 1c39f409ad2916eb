#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class HttpRequest;
}

// Brings the game up from the start scene: analytics, the purchase service, the splash page, and
// the check of the remote game state (an integer file on the configuration server; 1 closes the
// game). The check runs beside everything else: frames never wait for it, and the last value the
// server delivered (the "GameState" preference) decides while the server cannot be reached. Its
// successful answer also sets the tamper-resistant clock.
class Initializer : public engine::Component {
 public:
  static constexpr const char* PlayedGame = "PlayedGame";
  static constexpr const char* GameStateKEY = "GameState";
  static constexpr const char* GameStatePath = "/Tavro/tavrowall.txt";

  // Whether the game-state check is still waiting for the server.
  bool GameStateCheckRunning() const { return gameStateCheck.IsRunning(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine CheckGameState();
  engine::Routine SendStartEvent();
  void ApplicationQuit();
  void HearServerDate(const engine::HttpRequest& request);

  engine::RoutineHandle gameStateCheck;
};
