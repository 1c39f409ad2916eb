#pragma once
#include <string>

#include "engine/core/Settings.h"
#include "support/FreshProcess.h"
#include "support/TestHttpServer.h"

// A new player's data for one test, as a member of a test that needs no fixture of its own: a fresh
// process (data and cache folders of its own) with a configuration server that refuses at once, so
// that nothing waits on the network.
class FreshPlayerData : public FreshProcess {
 public:
  FreshPlayerData() { RefuseConfigServer(); }

  static void RefuseConfigServer() {
    engine::Settings::Set("configServer", "http://127.0.0.1:" + std::to_string(TestHttpServer::RefusedPort()));
  }
};
