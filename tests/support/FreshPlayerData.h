#pragma once
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/TempFolder.h"
#include "support/TestHttpServer.h"

// A new player's data for one test: the data and cache folders and the preference store in a folder of
// its own, and a configuration server that refuses at once, so that nothing waits on the network.
class FreshPlayerData {
 public:
  FreshPlayerData() {
    engine::Paths::SetDataDir(folder_.Path() / "data");
    engine::Paths::SetCacheDir(folder_.Path() / "cache");
    engine::PlayerPrefs::Open(folder_.Path() / "prefs.db");
    engine::Settings::Set("configServer", "http://127.0.0.1:" + std::to_string(TestHttpServer::RefusedPort()));
  }
  ~FreshPlayerData() {
    engine::Settings::Reset();
    engine::PlayerPrefs::Close();
    engine::Paths::Reset();
  }
  FreshPlayerData(const FreshPlayerData&) = delete;
  FreshPlayerData& operator=(const FreshPlayerData&) = delete;

 private:
  TempFolder folder_;
};
