#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PreferenceDatabase;

// The player's key-value store: int, float and string values by key, kept in an SQLite file.
// Every write commits at once (write-ahead log), so killing the process loses nothing a write
// returned for; Flush makes the writes durable on disk. All values are read into memory at open,
// so reads never touch the file. A file that is damaged or not a database is moved aside (kept
// under a timestamped name) and a new store begins; when no file can be used at all the store lives
// in memory for the run. Neither case throws: the game always gets a working store.
class PreferenceStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& path);
  static std::unique_ptr<PreferenceStore> OpenInMemory();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A read of a missing key, or of a key that holds another kind, returns the default and
  // stores nothing.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // A write replaces whatever the key held, of any kind. It returns false (and logs) when the file
  // could not take it; the value is still kept in memory for the rest of the run.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Moves the write-ahead log into the database file and syncs both. False when in memory.
  bool Flush();

  bool IsInMemory() const { return db_ == nullptr; }

 private:
  PreferenceStore(std::unique_ptr<PreferenceDatabase> db, Values values);
  bool Write(std::string_view key, Value value);
  template <typename T>
  const T* Find(std::string_view key) const;

  std::unique_ptr<PreferenceDatabase> db_;
  Values values_;
};

}  // namespace engine
