#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

// The process-wide preference store the game reads and writes. It opens lazily at
// Paths::DataDir() / "prefs.db" on first use; Open chooses another file (start-up, tests). Reads
// come from memory; every write goes to the file at once. Keys and string values are UTF-8.
class PlayerPrefs {
 public:
  // One commit for the writes made while it lives (see PreferenceStore::Transaction):
  //   { PlayerPrefs::Transaction saving; PlayerPrefs::SetInt(...); PlayerPrefs::SetInt(...); }
  class Transaction : public PreferenceStore::Transaction {
   public:
    Transaction() : PreferenceStore::Transaction(Store()) {}
  };

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool SetInt(std::string_view key, std::int32_t value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Makes every write so far durable on disk.
  static bool Save();
  // As Save, with the slow part on the store's worker (PreferenceStore::FlushSoon).
  static bool SaveSoon();
  // True until the worker has made what SaveSoon saved durable.
  static bool SavePending();
  // Writes again what the file could not take earlier; true when nothing is left unsaved.
  static bool RetryUnsaved();
  // Refreshes the last good copy of the store (prefs.db.bak).
  static bool BackUp();

  // Closes the current store, if any, and opens the one at path.
  static void Open(const std::filesystem::path& path);
  // Closes the current store; the next use opens the default one again.
  static void Close();
  static PreferenceStore& Store();
  static std::filesystem::path DefaultPath();
};

}  // namespace engine
