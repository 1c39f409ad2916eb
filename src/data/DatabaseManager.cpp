#include "data/DatabaseManager.h"

#include <string>

#include "engine/base/Provider.h"
#include "engine/core/ComponentRegistry.h"
#include "toolkit/Singleton.h"

using namespace engine;

namespace TavroWordGame {

TAVRO_COMPONENT(DatabaseManager);

namespace {
// The audio reads the player's volumes, the share sheet the share text and the purchase manager
// pays bought packs through these; finding them makes the database on first use, as reading it
// directly does.
[[maybe_unused]] const bool providesPlayerSettings = [] {
  // Only the functions are registered during static initialisation; no database is built until one
  // of them is called.
  Provider<const VolumeSettings>::Register(
      []() -> const VolumeSettings* { return &DatabaseManager::Instance()->Profile; });
  Provider<const ShareText>::Register([]() -> const ShareText* { return &DatabaseManager::Instance()->Share; });
  Provider<PurchasePayer>::Register([]() -> PurchasePayer* { return &DatabaseManager::Instance()->Store; });
  return true;
}();

// What the log says of a database made without its template.
std::string BareNote(const DatabaseManager& bare) {
  return "the player database starts without its template: built-in defaults, content from \"" +
         bare.SeasonsData.ContentFolder() + "\"";
}
}  // namespace

DatabaseManager* DatabaseManager::Instance() {
  return Singleton::FromTemplate(instance, PrefabAddress, "DatabaseManager", Singleton::Lifetime::Kept, BareNote,
                                 &DatabaseManager::Initialize);
}

void DatabaseManager::Author(Fields& f) {
  f("Profile", Profile)("CurrencyProfile", CurrencyProfile)("SeasonsData", SeasonsData);
  f("Achivements", Achivements)("Store", Store)("Share", Share)("FreeCoin", FreeCoin)("DailyReward", DailyReward);
}

// The order matters: the records are connected and the content is loaded before any stored state
// is read, and every listed record has its Init before the first Load.
void DatabaseManager::Initialize() {
  SeasonsData.PayInto(CurrencyProfile.Coin);
  Store.PayInto(CurrencyProfile.Coin);
  DailyReward.FollowProgress(SeasonsData);
  SeasonsData.LoadContent();
  // Achivements, Store and Share are authored but not listed, so Load and Save here pass them by.
  // The pointers lead to members of this object, which must therefore stay where it is.
  Items = {&Profile, &CurrencyProfile, &SeasonsData, &FreeCoin, &DailyReward};
  for (IDBItem* item : Items) item->Init();
  Load();
}

void DatabaseManager::Load() {
  for (IDBItem* item : Items) item->Load();
}

void DatabaseManager::Save() {
  for (IDBItem* item : Items) item->Save();
}

}  // namespace TavroWordGame
