// The least a headless start can cost here: open the player's SQLite store in WAL mode and read
// its values, and read one JSON file of the size of the game's JSON assets (TAVRO_FLOOR_JSON names
// it; with TAVRO_FLOOR_PARSE=1 it is also parsed with nlohmann::json, as a start that parsed its
// content would). Takes the game's options (--data-dir is used, the rest ignored) and prints
// "first frame" as the game does.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

int main(int argc, char** argv) {
  std::filesystem::path dataDir = "/tmp/tavro-store-floor";
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--data-dir") == 0) dataDir = argv[i + 1];
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  sqlite3* db = nullptr;
  if (sqlite3_open((dataDir / "prefs.db").c_str(), &db) != SQLITE_OK) return 1;
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_exec(
      db, "SELECT key, kind, value FROM prefs", [](void*, int, char**, char**) { return 0; }, nullptr, nullptr);

  const char* file = std::getenv("TAVRO_FLOOR_JSON");
  std::ifstream in(file ? file : "", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.empty()) {
    std::fputs("store floor: TAVRO_FLOOR_JSON names no JSON file\n", stderr);
    return 1;
  }
  if (std::getenv("TAVRO_FLOOR_PARSE") && nlohmann::json::parse(text, nullptr, false).is_discarded()) return 1;
  std::puts("first frame");
  std::fflush(stdout);
  sqlite3_close(db);
  return 0;
}
