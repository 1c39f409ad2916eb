#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "data/DatabaseManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/FixedClock.h"
#include "support/FreshProcessTest.h"
#include "support/TestEngine.h"

// A player database over a preference file of its own and the small fixture assets of
// tests/fixtures/database (two seasons of 3 and 2 levels), on a clock the test moves by hand. Restart() ends the run:
// the engine goes, the store is closed and reopened, a new engine makes a new database from what was written.
class DatabaseFixture : public FreshProcessTest {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::Open(PrefsFile());
    test.emplace();
  }

  std::filesystem::path PrefsFile() const { return Folder() / "prefs.db"; }

  TavroWordGame::DatabaseManager& Database() { return *TavroWordGame::DatabaseManager::Instance(); }

  TavroWordGame::DatabaseManager& Restart() {
    test.reset();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(PrefsFile());
    test.emplace();
    return Database();
  }

  FixedClock clock;
  ScopedAssets assets{TAVRO_TEST_FIXTURES "/database"};
  std::optional<TestEngine> test;
};
