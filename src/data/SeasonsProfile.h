#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ExtraWordDatabase.h"
#include "content/LevelDataClass.h"
#include "content/SeasonGameClass.h"
#include "content/TutorialType.h"
#include "data/CurrencyProfileClass.h"
#include "data/ExtraWordRewardClass.h"
#include "data/IDBItem.h"
#include "engine/core/Fields.h"
#include "engine/routine/Routine.h"

namespace TavroWordGame {

// The player's way through the authored seasons: the furthest level unlocked (every level before
// it is finished), the extra words found in the whole game and the extra-word reward. Progress only
// moves forward, one level at a time. It owns the seasons and the extra-word dictionary, read from
// the content folder that the template names.
class SeasonsProfile : public IDBItem {
 public:
  using LevelDataClass = TavroWordGame::LevelDataClass;
  using SeasonGameClass = TavroWordGame::SeasonGameClass;
  using TutorialType = TavroWordGame::TutorialType;
  using ExtraWordRewardClass = TavroWordGame::ExtraWordRewardClass;

  static constexpr std::string_view LevelIndexKEY = "LevelIndex";
  static constexpr std::string_view SeasonIndexKEY = "SeasonIndex";

  ExtraWordDatabase ExtraWordDB;
  std::vector<std::u16string> extraWordsFinded;
  ExtraWordRewardClass ExtraWordReward;
  std::vector<SeasonGameClass> Seasons;

  void Author(engine::Fields& f);

  // The authored content folder, under the assets folder.
  const std::string& ContentFolder() const { return contentFolder; }
  // Reads the seasons and the extra-word dictionary from it and logs every level that breaks the
  // content checker's rules, naming the file and the entry. Content that cannot be read, or that
  // has no season or a season without levels, is logged and leaves no seasons: the records then
  // load, but there is no level to play.
  void LoadContent();

  // The balance that levels, seasons and the extra-word reward pay into.
  void PayInto(CurrencyProfileClass::CoinCurrency& coin);

  int32_t currentSeasonIndex() const { return seasonIndex; }
  int32_t currentLevelIndex() const { return levelIndex; }
  // Throw std::logic_error when there are no seasons (the content could not be read).
  const SeasonGameClass& CurrentSeason() const;
  const LevelDataClass& CurrentLevel() const;

  bool IsExtraWordFinded(std::u16string_view item) const;
  // Appends item (the caller checks it is new) and writes the whole list.
  void AddToExtraWordFinded(std::u16string_view item);
  // A new extra word: remembered and counted towards the reward in one commit.
  void RecordExtraWord(std::u16string_view item);

  // Finishes the current level: pays it (and the season's bonus at the end of a season), opens
  // the next level and writes the progress; once the store's worker has made that durable (the
  // frames run on meanwhile), it starts the coin flight, whose end runs EndEarnedCoinEffectAction.
  // After the last level of the game nothing is paid or opened and the action runs at once.
  void OpenNextLevel(std::function<void()> EndEarnedCoinEffectAction);
  // The levels up to the current one, itself included, and their answers: at the game's end, every
  // level the player has solved and every word found in them.
  struct Totals {
    int64_t levels = 0;
    int64_t words = 0;
  };
  Totals PlayedTotals() const;
  // What OpenNextLevel would pay for lvl: nothing unless lvl is the current level itself.
  int32_t GetReward(const LevelDataClass& lvl) const;

  void Init() override {}
  // Stored indices past the content read as its last season and level (logged). A found-word list
  // that cannot be read is kept under a key of its own ("ExtraWordsFinded_Unreadable", logged); the
  // game goes on with an empty list.
  void Load() override;
  void Save() override;
  // Hands the store's worker the sync of the log, the move of the log into the file and the refresh
  // of the last good copy (at a level's end).
  static void KeepProgressSafe();
  // How long the coins wait for the worker's sync before the frame waits for it: a disk stalled
  // this long holds one frame rather than leave the result page waiting on.
  static constexpr float DurableWaitSeconds = 0.5f;

 private:
  static constexpr std::string_view ExtraWordsFindedKEY = "ExtraWordsFinded";

  static bool PlayableSeasons(const std::vector<SeasonGameClass>& seasons, const std::string& file);
  bool IsLastLevelOfSeason() const;
  bool IsLastSeason() const;
  void KeepIndicesInContent();
  void LoadFoundWords();
  // Copies the value of key, of whichever kind, to a key of its own that holds nothing yet; its name.
  static std::string KeepAside(std::string_view key);
  static void StartCoinFlight(std::function<void()> endAction);
  static engine::Routine FlyOnceDurable(std::function<void()> endAction);

  std::string contentFolder = "content";
  int32_t seasonIndex = 0;
  int32_t levelIndex = 0;
  CurrencyProfileClass::CoinCurrency* balance = nullptr;
};

}  // namespace TavroWordGame
