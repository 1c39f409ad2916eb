#include "data/SeasonsProfile.h"

#include <stdexcept>
#include <utility>

#include "content/ContentChecker.h"
#include "content/ContentLoader.h"
#include "content/StartupContent.h"
#include "data/CoinFlight.h"
#include "data/KeyPrefsHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/Utf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/RoutineScheduler.h"

using engine::Log;
using engine::PlayerPrefs;
using engine::Provider;
using ZintarEngine::KeyPrefsHelper;

namespace TavroWordGame {
namespace {

// A folder inside the assets folder: relative, and never climbing out of it.
bool IsInsideAssets(const std::filesystem::path& folder) {
  if (folder.empty() || folder.is_absolute() || folder.has_root_name()) return false;
  for (const auto& part : folder)
    if (part == "..") return false;
  return true;
}

}  // namespace

void SeasonsProfile::Author(engine::Fields& f) {
  f("content", contentFolder)("extraWordsFinded", extraWordsFinded)("ExtraWordReward", ExtraWordReward);
}

void SeasonsProfile::LoadContent() {
  Seasons.clear();
  ExtraWordDB.SetPackWords({});
  if (!IsInsideAssets(contentFolder)) {
    Log::Error("the content folder \"" + contentFolder + "\" is not a folder inside the assets; no seasons are loaded");
    return;
  }
  const std::filesystem::path folder = engine::Paths::AssetsDir() / contentFolder;
  auto opened = StartupContent::Open(folder, !engine::Paths::AssetsDirGiven());
  if (!opened.Ok()) return;  // the loader has logged why
  GameContent& content = opened.Value().content;
  // Content that the content tools checked, unchanged since, was tested with this game already.
  if (!opened.Value().checked && !PlayableSeasons(content.seasons, (folder / ContentLoader::SeasonsFileName).string()))
    return;
  Seasons = std::move(content.seasons);
  ExtraWordDB = std::move(content.extraWords);
}

bool SeasonsProfile::PlayableSeasons(const std::vector<SeasonGameClass>& seasons, const std::string& file) {
  // Every level keeps its place, since the stored progress points into them: a level that the
  // board cannot lay out whole is only made known here, and laid out as far as it fits.
  // Without a season, or with a season without levels, there is nowhere to stand.
  bool playable = true;
  for (const ContentProblem& problem : ContentChecker().CheckSeasons(seasons)) {
    const bool fatal =
        problem.kind == ContentProblemKind::NoSeasons || problem.kind == ContentProblemKind::SeasonWithoutLevels;
    Log::Write(fatal ? engine::LogLevel::Error : engine::LogLevel::Warning,
               "Content problem: " + file + ": " + problem.Describe());
    playable = playable && !fatal;
  }
  if (!playable) Log::Error("Content error: " + file + " cannot be played; no seasons are loaded");
  return playable;
}

void SeasonsProfile::PayInto(CurrencyProfileClass::CoinCurrency& coin) {
  balance = &coin;
  ExtraWordReward.PayInto(coin);
}

const SeasonGameClass& SeasonsProfile::CurrentSeason() const {
  if (Seasons.empty()) throw std::logic_error("there are no seasons: the content could not be read");
  return Seasons[static_cast<size_t>(seasonIndex)];
}

const LevelDataClass& SeasonsProfile::CurrentLevel() const {
  const SeasonGameClass& season = CurrentSeason();
  if (season.Levels.empty()) throw std::logic_error("season " + std::to_string(seasonIndex) + " has no levels");
  return season.Levels[static_cast<size_t>(levelIndex)];
}

bool SeasonsProfile::IsExtraWordFinded(std::u16string_view item) const {
  for (const std::u16string& found : extraWordsFinded) {
    if (found == item) {
      Log::Info("Item: " + engine::Utf16ToUtf8(item) + " / extraWordsFinded: " + engine::Utf16ToUtf8(found));
      return true;
    }
  }
  return false;
}

void SeasonsProfile::RecordExtraWord(std::u16string_view item) {
  // The word and its count towards the reward are one commit.
  KeyPrefsHelper::Transaction saving;
  AddToExtraWordFinded(item);
  ExtraWordReward.AddValue();
}

void SeasonsProfile::AddToExtraWordFinded(std::u16string_view item) {
  extraWordsFinded.emplace_back(item);
  KeyPrefsHelper::SetType(ExtraWordsFindedKEY, extraWordsFinded);
}

bool SeasonsProfile::IsLastLevelOfSeason() const {
  return static_cast<size_t>(levelIndex) + 1 >= CurrentSeason().Levels.size();
}

bool SeasonsProfile::IsLastSeason() const { return static_cast<size_t>(seasonIndex) + 1 >= Seasons.size(); }

void SeasonsProfile::OpenNextLevel(std::function<void()> EndEarnedCoinEffectAction) {
  const SeasonGameClass& season = CurrentSeason();
  const LevelDataClass& level = CurrentLevel();
  if (!balance) {
    Log::Error("season progress has no balance to pay into; the level stays open");
    if (EndEarnedCoinEffectAction) EndEarnedCoinEffectAction();
    return;
  }
  bool opened = true;
  {
    // The payment and the next level are one commit: a stop between them must neither pay the
    // level twice nor skip levels.
    KeyPrefsHelper::Transaction saving;
    if (!IsLastLevelOfSeason()) {
      balance->AddValue(level.rewardCoin);
      ++levelIndex;
    } else if (!IsLastSeason()) {
      balance->AddValue(season.rewardCoin);
      balance->AddValue(level.rewardCoin);
      ++seasonIndex;
      levelIndex = 0;
    } else {
      opened = false;
    }
    Save();
  }
  KeepProgressSafe();
  if (!opened) {
    if (EndEarnedCoinEffectAction) EndEarnedCoinEffectAction();
    return;
  }
  // Written before the flight starts, so that its end action already sees the new level; the level
  // pays only once durable, so a power cut never takes back coins the player saw earned.
  if (!PlayerPrefs::SavePending()) {
    StartCoinFlight(std::move(EndEarnedCoinEffectAction));
    return;
  }
  engine::RoutineScheduler::Current().Start(FlyOnceDurable(std::move(EndEarnedCoinEffectAction)), nullptr);
}

engine::Routine SeasonsProfile::FlyOnceDurable(std::function<void()> endAction) {
  const float giveUpAt = engine::Time::RealtimeSinceStartup() + DurableWaitSeconds;
  co_await engine::WaitUntil{
      [giveUpAt] { return !PlayerPrefs::SavePending() || engine::Time::RealtimeSinceStartup() >= giveUpAt; }};
  PlayerPrefs::Store().WaitForLogSync();
  StartCoinFlight(std::move(endAction));
}

void SeasonsProfile::KeepProgressSafe() {
  // The commit is in the log already (a killed process keeps it); off the frame, the worker syncs
  // the log, which then comes to hold nothing older than this level, and a damaged file gets a copy
  // this recent.
  PlayerPrefs::SaveSoon();
}

void SeasonsProfile::StartCoinFlight(std::function<void()> endAction) {
  if (CoinFlight* overlay = Provider<CoinFlight>::Find()) {
    overlay->FlyEarnedCoins(std::move(endAction));
    return;
  }
  Log::Warning("there is no overlay to fly the earned coins; the level's end goes on without it");
  if (endAction) endAction();
}

SeasonsProfile::Totals SeasonsProfile::PlayedTotals() const {
  Totals totals;
  const auto current = static_cast<size_t>(seasonIndex);
  for (size_t s = 0; s <= current && s < Seasons.size(); ++s) {
    const std::vector<LevelDataClass>& levels = Seasons[s].Levels;
    const size_t played = s == current ? static_cast<size_t>(levelIndex) + 1 : levels.size();
    for (size_t l = 0; l < played && l < levels.size(); ++l) {
      ++totals.levels;
      totals.words += static_cast<int64_t>(levels[l].answers.size());
    }
  }
  return totals;
}

int32_t SeasonsProfile::GetReward(const LevelDataClass& lvl) const {
  if (&lvl != &CurrentLevel()) return 0;
  if (!IsLastLevelOfSeason()) return lvl.rewardCoin;
  if (!IsLastSeason()) return CurrentSeason().rewardCoin + lvl.rewardCoin;
  return 0;
}

void SeasonsProfile::Load() {
  seasonIndex = PlayerPrefs::GetInt(SeasonIndexKEY, seasonIndex);
  levelIndex = PlayerPrefs::GetInt(LevelIndexKEY, levelIndex);
  KeepIndicesInContent();
  LoadFoundWords();
  ExtraWordReward.Load();
}

void SeasonsProfile::KeepIndicesInContent() {
  if (Seasons.empty()) return;
  const auto clamp = [](int32_t index, size_t count, std::string_view key) {
    const int32_t last = count == 0 ? 0 : static_cast<int32_t>(count) - 1;
    if (index >= 0 && index <= last) return index;
    const int32_t kept = index < 0 ? 0 : last;
    Log::Warning("preference \"" + std::string(key) + "\" holds " + std::to_string(index) + ", outside the content; " +
                 std::to_string(kept) + " is used");
    return kept;
  };
  seasonIndex = clamp(seasonIndex, Seasons.size(), SeasonIndexKEY);
  levelIndex = clamp(levelIndex, Seasons[static_cast<size_t>(seasonIndex)].Levels.size(), LevelIndexKEY);
}

void SeasonsProfile::LoadFoundWords() {
  std::string problem;
  try {
    if (auto stored = KeyPrefsHelper::GetType(ExtraWordsFindedKEY, extraWordsFinded)) {
      extraWordsFinded = std::move(*stored);
      return;
    }
    problem = "it holds an object of another type";
  } catch (const std::exception& error) {
    problem = error.what();
  }
  // The next save writes the list anew: the stored value is kept aside first, so the words it
  // holds are not lost for good (and can be mended by hand).
  const std::string aside = KeepAside(ExtraWordsFindedKEY);
  extraWordsFinded.clear();
  Log::Error("preference \"" + std::string(ExtraWordsFindedKEY) + "\" cannot be read (" + problem +
             "); its value is kept under \"" + aside + "\" and the found extra words start empty");
}

std::string SeasonsProfile::KeepAside(std::string_view key) {
  std::string aside = std::string(key) + "_Unreadable";
  for (int n = 2; PlayerPrefs::HasKey(aside); ++n) aside = std::string(key) + "_Unreadable_" + std::to_string(n);
  // A key of one kind reads the same whatever default is asked for.
  if (PlayerPrefs::GetString(key, "") == PlayerPrefs::GetString(key, "-"))
    PlayerPrefs::SetString(aside, PlayerPrefs::GetString(key));
  else if (PlayerPrefs::GetInt(key, 0) == PlayerPrefs::GetInt(key, 1))
    PlayerPrefs::SetInt(aside, PlayerPrefs::GetInt(key));
  else
    PlayerPrefs::SetFloat(aside, PlayerPrefs::GetFloat(key));
  return aside;
}

void SeasonsProfile::Save() {
  PlayerPrefs::SetInt(SeasonIndexKEY, seasonIndex);
  PlayerPrefs::SetInt(LevelIndexKEY, levelIndex);
  KeyPrefsHelper::SetType(ExtraWordsFindedKEY, extraWordsFinded);
  ExtraWordReward.Save();
}

}  // namespace TavroWordGame
