/*
 * Forwards reads and writes to one process-wide store, which the first use opens at the default
 * path if Open has not chosen another. Nothing here takes a lock. Open and Close destroy the
 * current store, so no Transaction or reference from Store may still be in use then.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/core/Paths.h"

namespace engine {
namespace {
// Null means no store is open; as a local static, the pointer is ready even for calls made during
// static initialisation.
std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}
}  // namespace

std::filesystem::path PlayerPrefs::DefaultPath() { return Paths::DataDir() / "prefs.db"; }

void PlayerPrefs::Open(const std::filesystem::path& path) {
  // The assignment alone would close the old store only after the new one had opened, leaving two
  // connections for a moment if both use the same file.
  Current().reset();
  Current() = PreferenceStore::Open(path);
}

void PlayerPrefs::Close() { Current().reset(); }

PreferenceStore& PlayerPrefs::Store() {
  if (!Current()) {
    // A folder that cannot be made leaves the store to fall back to memory, with its own log line.
    Paths::EnsureDir(Paths::DataDir());
    Current() = PreferenceStore::Open(DefaultPath());
  }
  // Not null even after a failed open: PreferenceStore::Open then returns a store in memory.
  return *Current();
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { return Store().SetInt(key, value); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
bool PlayerPrefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Flush(); }
bool PlayerPrefs::SaveSoon() { return Store().FlushSoon(); }
bool PlayerPrefs::SavePending() { return Store().LogSyncPending(); }
bool PlayerPrefs::RetryUnsaved() { return Store().RetryUnsaved(); }
bool PlayerPrefs::BackUp() { return Store().BackUp(); }

}  // namespace engine
