/*
 * Changes process-wide state while a FreshProcess lives, then reads it back after the destructor
 * has run. The first inner scope alters settings, paths, registrations, time, preferences and
 * analytics, and the checks after it compare them with their starting values. Two later scopes
 * check a registration that was cleared and the log sink that was replaced.
 */
#include "support/FreshProcessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ShareText.h"
#include "support/TestEngine.h"

namespace {

// Local to this file, so no registration for it exists at the process's start and Find() must give
// null afterwards.
class Probe {};
Probe probe;

std::vector<float> Draws() {
  std::vector<float> draws;
  for (int i = 0; i < 3; ++i) draws.push_back(engine::Random::Value());
  return draws;
}

// Everything a test may leave changed is as in a new process once its FreshProcess has gone.
TEST(FreshProcess, PutsBackWhatATestChanged) {
  // FreshProcess reseeds with this value when made and when destroyed, so both later Draws() calls
  // must repeat these three numbers.
  engine::Random::Seed(FreshProcess::kSeed);
  const std::vector<float> seeded = Draws();
  const std::filesystem::path dataBefore = engine::Paths::DataDir();
  std::filesystem::path folder;
  {
    const FreshProcess process;
    // A copy, because the path must outlive process for the checks after the scope.
    folder = process.Folder();
    EXPECT_EQ(Draws(), seeded) << "the fixed seed";
    EXPECT_EQ(engine::Paths::DataDir(), folder / "data");
    EXPECT_EQ(engine::Paths::CacheDir(), folder / "cache");
    engine::Time::SetTimeScale(0);
    engine::Settings::Set("configServer", "http://127.0.0.1:1");
    engine::Paths::SetAssetsDir(folder);
    engine::Provider<Probe>::Register([] { return &probe; });
    engine::Provider<const TavroWordGame::ShareText>::Register(nullptr);
    engine::PlayerPrefs::SetInt("Coins", 5);
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    TavroWordGame::PageChanger::CurrentPage = TavroWordGame::PagesEnum::Map;
    ZintarEngine::TimeManager::PauseGame();
    engine::Analytics::Initialize();
    engine::Analytics::RecordDesignEvent("ClickedOn:Test:Probe");
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_NE(engine::Settings::Get("configServer"), "http://127.0.0.1:1");
  EXPECT_NE(engine::Paths::AssetsDir(), folder);
  // The destructor's Restart() points the data folder into the temporary one again; the
  // Paths::Reset() that follows it undoes that.
  EXPECT_EQ(engine::Paths::DataDir(), dataBefore);
  EXPECT_EQ(engine::Provider<Probe>::Find(), nullptr);
  EXPECT_EQ(TavroWordGame::PageChanger::CurrentPage, TavroWordGame::PagesEnum::None);
  EXPECT_FALSE(ZintarEngine::TimeManager::PauseGameState());
  EXPECT_FALSE(engine::Analytics::IsInitialized());
  EXPECT_TRUE(engine::Analytics::Events().empty());
  EXPECT_EQ(Draws(), seeded);
  {
    const FreshProcess again;
    TestEngine test;
    EXPECT_NE(engine::Provider<const TavroWordGame::ShareText>::Find(), nullptr)
        << "the registration the process started with is back";
  }
  {
    engine::LogCapture log;
    engine::Log::Info("heard");
    EXPECT_TRUE(log.Contains("heard")) << "the sink the test left is gone, so a capture hears again";
  }
}

}  // namespace
