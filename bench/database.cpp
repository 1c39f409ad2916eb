// The player database at the start of the game: opening the preference store of a player well into
// the game and making the database from its template, every record loaded (goal: 2 ms), with the
// shipped content read apart, since the content's some 200,000 extra words dominate the start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Templates.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "support/FreshProcess.h"
#include "toolkit/DateTime.h"

namespace {

using TavroWordGame::DatabaseManager;
namespace fs = std::filesystem;

const fs::path kShippedAssets = TAVRO_SOURCE_ASSETS;

std::unique_ptr<engine::Engine> NewEngine() {
  return std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
}

// The shipped template beside a content of tiny levels (as many as the player below has passed),
// so that only the records are measured.
fs::path AssetsWithTinyContent(const fs::path& folder) {
  const fs::path assets = folder / "assets";
  fs::create_directories(assets / "Managers");
  fs::create_directories(assets / "content" / "extra_words");
  fs::copy_file(kShippedAssets / "Managers" / "DatabaseManager.json", assets / "Managers" / "DatabaseManager.json");
  std::string level = R"({"name": "1", "rewardCoin": 10, "answers": ["ab", "ba"]})";
  std::string levels = level;
  for (int i = 1; i < 20; ++i) levels += ", " + level;
  std::string seasons;
  for (int i = 0; i < 5; ++i) seasons += std::string(i ? ", " : "") + R"({"name": "a", "Levels": [)" + levels + "]}";
  std::ofstream(assets / "content" / "seasons.json") << R"({"Seasons": [)" << seasons << "]}";
  std::ofstream(assets / "content" / "extra_words" / "01.txt") << "abc\n";
  return assets;
}

// A player some seasons in: volumes, offers taken, a daily reward, progress and 400 extra words.
void WritePlayerStore(const fs::path& prefsFile) {
  const engine::LogCapture quiet;  // no overlay flies the coins of the levels played here
  engine::Paths::SetAssetsDir(kShippedAssets);
  engine::Templates::ClearCache();
  engine::PlayerPrefs::Open(prefsFile);
  {
    const auto running = NewEngine();
    DatabaseManager& database = *DatabaseManager::Instance();
    database.Profile.sfxVolume = 0.4f;
    database.Profile.Save();
    database.CurrencyProfile.Coin.AddValue(1234);
    for (auto& offer : database.FreeCoin.Items) {
      offer.gived = true;
      offer.Save();
    }
    database.DailyReward.lastRewardTime = ZintarEngine::DateTime(2024, 3, 7, 14, 5, 9);
    database.DailyReward.Save();
    auto& seasons = database.SeasonsData;
    for (int i = 0; i < 60; ++i) seasons.OpenNextLevel(nullptr);
    const auto& pack = seasons.ExtraWordDB.PackWords().front().words;
    for (std::size_t i = 0; i < 400; ++i) {
      seasons.extraWordsFinded.emplace_back(pack[i * 37 % pack.size()]);
      seasons.ExtraWordReward.AddValue();
    }
    seasons.Save();
  }
  engine::PlayerPrefs::Close();
}

// One start of the game: the store opened, the template read afresh, the database made.
void BM_StartDatabase(benchmark::State& state, const fs::path& assets) {
  const FreshProcess process;
  const fs::path prefsFile = process.Folder() / "prefs.db";
  WritePlayerStore(prefsFile);
  engine::Paths::SetAssetsDir(assets);
  std::size_t seasons = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto running = NewEngine();
    engine::Templates::ClearCache();
    state.ResumeTiming();

    engine::PlayerPrefs::Open(prefsFile);
    DatabaseManager* database = DatabaseManager::Instance();
    seasons = database->SeasonsData.Seasons.size();
    benchmark::DoNotOptimize(database->SeasonsData.extraWordsFinded.size());

    // Ending the run is not part of starting the game.
    state.PauseTiming();
    running.reset();
    engine::PlayerPrefs::Close();
    state.ResumeTiming();
  }
  state.counters["seasons"] = static_cast<double>(seasons);
}

void BM_StartDatabaseRecords(benchmark::State& state) {
  const TempFolder folder;
  BM_StartDatabase(state, AssetsWithTinyContent(folder.Path()));
}
BENCHMARK(BM_StartDatabaseRecords)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StartDatabaseWithShippedContent(benchmark::State& state) { BM_StartDatabase(state, kShippedAssets); }
BENCHMARK(BM_StartDatabaseWithShippedContent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
