#pragma once
#include <string_view>
#include <vector>

#include "data/AchivementsClass.h"
#include "data/CurrencyProfileClass.h"
#include "data/DailyRewardClass.h"
#include "data/FreeCoinClass.h"
#include "data/IDBItem.h"
#include "data/ProfileClass.h"
#include "data/SeasonsProfile.h"
#include "data/ShareClass.h"
#include "data/StoreClass.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"

namespace TavroWordGame {

// The player database: every record of the player's state and the authored data that goes with
// it. Made on first use from its template, it reads the content and the player's state once; from
// then on each record writes its own keys when a value changes. It lives until the game ends.
class DatabaseManager : public engine::Component {
 public:
  using IDBItem = TavroWordGame::IDBItem;
  using ProfileClass = TavroWordGame::ProfileClass;
  using CurrencyProfileClass = TavroWordGame::CurrencyProfileClass;
  using SeasonsProfile = TavroWordGame::SeasonsProfile;
  using AchivementsClass = TavroWordGame::AchivementsClass;
  using StoreClass = TavroWordGame::StoreClass;
  using ShareClass = TavroWordGame::ShareClass;
  using FreeCoinClass = TavroWordGame::FreeCoinClass;
  using DailyRewardClass = TavroWordGame::DailyRewardClass;

  static constexpr std::string_view PrefabAddress = "Managers/DatabaseManager";

  // The one database. A template that cannot be built is logged, and the database then starts
  // from the records' own defaults.
  static DatabaseManager* Instance();

  // The records that take part in the start, in the order they load.
  std::vector<IDBItem*> Items;

  ProfileClass Profile;
  CurrencyProfileClass CurrencyProfile;
  SeasonsProfile SeasonsData;
  AchivementsClass Achivements;
  StoreClass Store;
  ShareClass Share;
  FreeCoinClass FreeCoin;
  DailyRewardClass DailyReward;

  void Author(engine::Fields& f) override;

  void Load();
  void Save();

 private:
  void Initialize();

  static inline engine::WeakRef<DatabaseManager> instance;
};

}  // namespace TavroWordGame
