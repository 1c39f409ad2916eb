/*
 * Exercises PreferenceStore on real SQLite files, with a temporary folder and one path for each
 * test. A typical test writes through one store, then reads through a reopened or second store, so
 * the answer comes from the file and not from the writer's memory. Others put damaged bytes,
 * foreign rows, a lock or a failing sync in the way and check the returned result, the log lines
 * and what is left in the folder. A LogCapture has to exist before the call whose messages it
 * checks.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/base/Log.h"
#include "support/HeldLogSync.h"
#include "support/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Value = PreferenceStore::Value;

// A file that cannot be opened reads as no bytes.
std::vector<char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The damaged files moved aside in a folder (without their log companions).
std::vector<fs::path> AsideFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The companions carry the damaged file's new name plus their suffix, so without this test one
    // damaged file with its log would count as two.
    if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      found.push_back(entry.path());
  }
  return found;
}

// Runs SQL on the file through a connection of its own, as another program would.
void ExecuteOn(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // Freeing null does nothing, so this also holds when the SQL succeeded and left no message.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The value under key with its kind, found through the three typed reads.
std::optional<Value> Stored(const PreferenceStore& store, std::string_view key) {
  if (!store.HasKey(key)) return std::nullopt;
  // A read as the wrong kind returns its default, so two reads with different defaults agree only
  // when the kind is right. A stored 7 gives 7 and 7; a stored 2.5f gives 1 and 2 here, then "a"
  // and "b" below, and is a float by elimination. Floats come last because a NaN never equals
  // itself and would fail such a comparison.
  if (store.GetInt(key, 1) == store.GetInt(key, 2)) return store.GetInt(key);
  if (store.GetString(key, "a") == store.GetString(key, "b")) return store.GetString(key);
  return store.GetFloat(key);
}

// Picks the typed setter from the kind that value holds and passes on its result, false when the
// write was not saved.
bool Set(PreferenceStore& store, std::string_view key, const Value& value) {
  return std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>)
          return store.SetInt(key, v);
        else if constexpr (std::is_same_v<T, float>)
          return store.SetFloat(key, v);
        else
          return store.SetString(key, v);
      },
      value);
}

// Floats compare by bits so that -0 and NaN count.
bool SameValue(const Value& a, const Value& b) {
  // The kind counts too: an int 0 and a float 0 differ.
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    // Two NaNs match whatever their bits, since a NaN may come back with another payload; the bit
    // comparison is for the rest.
    return (std::isnan(*x) && std::isnan(y)) || std::memcmp(x, &y, sizeof y) == 0;
  }
  return a == b;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> OpenStore() { return PreferenceStore::Open(path_); }

  // Must stay declared before path_, whose initializer reads it; members are initialized in order
  // of declaration.
  TempFolder folder_;
  fs::path path_ = folder_.Path() / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesOfEveryKindReadBackAfterReopening) {
  // These sit at the edges of each kind. SQLite turns a NaN bound as a double into NULL, and text
  // handed over without its length ends at the first NUL, so those two entries break first if the
  // way values are stored is changed. The empty key is a key like the others.
  const std::vector<std::pair<std::string, Value>> values = {
      {"int zero", 0},
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"float tenth", 0.1f},
      {"float negative zero", -0.0f},
      {"float smallest", std::numeric_limits<float>::denorm_min()},
      {"float infinity", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", std::string()},
      {"string persian", std::string("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8")},
      {"string with nul", std::string("a\0b", 3)},
      {"\xDA\xA9\xD9\x84\xDB\x8C\xD8\xAF", 42},  // a Persian key
      {"", 7},
  };
  auto store = OpenStore();
  ASSERT_FALSE(store->IsInMemory());
  for (const auto& [key, value] : values) EXPECT_TRUE(Set(*store, key, value)) << key;
  // Closes the first store, so the reads below cannot be served from what it held in memory.
  store.reset();

  store = OpenStore();
  for (const auto& [key, value] : values) {
    const auto found = Stored(*store, key);
    ASSERT_TRUE(found.has_value()) << key;
    EXPECT_TRUE(SameValue(*found, value)) << key;
  }
}

TEST_F(PreferenceStoreTest, ReadingAsAnotherKindGivesTheDefaultAndKeepsTheValue) {
  struct Case {
    const char* name;
    Value stored;
  };
  const Case cases[] = {{"int", 7}, {"float", 2.5f}, {"string", std::string("True")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = OpenStore();
    // The cases share one file, so the previous case's value has to go first.
    ASSERT_TRUE(store->DeleteAll());
    ASSERT_TRUE(Set(*store, "k", c.stored));
    if (!std::holds_alternative<std::int32_t>(c.stored)) {
      EXPECT_EQ(store->GetInt("k", -3), -3);
    }
    if (!std::holds_alternative<float>(c.stored)) {
      EXPECT_EQ(store->GetFloat("k", -3.5f), -3.5f);
    }
    if (!std::holds_alternative<std::string>(c.stored)) {
      EXPECT_EQ(store->GetString("k", "default"), "default");
    }
    EXPECT_TRUE(SameValue(*Stored(*store, "k"), c.stored));
    // Reopened to show that the mismatched reads changed nothing in the file either.
    store.reset();
    EXPECT_TRUE(SameValue(*Stored(*OpenStore(), "k"), c.stored));
  }
}

// A key holds one value, whatever its kind: the string takes the int's place, and an int read then
// gives its default of -1, both at once and after reopening.
TEST_F(PreferenceStoreTest, SettingAnotherKindReplacesTheValue) {
  auto store = OpenStore();
  store->SetInt("coins", 30);
  store->SetString("coins", "thirty");
  EXPECT_EQ(store->GetInt("coins", -1), -1);
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->GetString("coins"), "thirty");
  EXPECT_EQ(store->GetInt("coins", -1), -1);
}

TEST_F(PreferenceStoreTest, AMissingKeyGivesTheDefaultAndStaysMissing) {
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("none", 3), 3);
  EXPECT_EQ(store->GetFloat("none", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("none", "x"), "x");
  // Being asked for with a default must not store that default.
  EXPECT_FALSE(store->HasKey("none"));
  store.reset();
  EXPECT_FALSE(OpenStore()->HasKey("none"));
}

TEST_F(PreferenceStoreTest, DeletionsLastAcrossReopening) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->SetInt("c", 3);
  EXPECT_TRUE(store->DeleteKey("a"));
  // Deleting a key that isn't there succeeds, as the wanted state already holds.
  EXPECT_TRUE(store->DeleteKey("never there"));
  EXPECT_FALSE(store->HasKey("a"));
  store.reset();
  store = OpenStore();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 2);
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("b"));
  store.reset();
  store = OpenStore();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
}

TEST_F(PreferenceStoreTest, KeysAndValuesThatLookLikeSqlAreStoredAsText) {
  // Pasted into a statement, this would close the string and drop the table; "other" reading back
  // as 5 shows that the table survived.
  const std::string key = "k'); DROP TABLE prefs; --";
  const std::string value = "v'); DELETE FROM prefs; --";
  auto store = OpenStore();
  store->SetInt("other", 5);
  store->SetString(key, value);
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->GetString(key), value);
  EXPECT_EQ(store->GetInt("other"), 5);
}

TEST_F(PreferenceStoreTest, EveryWriteIsInTheFileAtOnce) {
  auto writer = OpenStore();
  writer->SetInt("coins", 120);
  writer->SetString("name", "player");
  const auto reader = OpenStore();  // a second connection, while the first stays open
  EXPECT_EQ(reader->GetInt("coins"), 120);
  EXPECT_EQ(reader->GetString("name"), "player");
}

TEST_F(PreferenceStoreTest, FlushPutsEveryWriteIntoTheDatabaseFileItself) {
  auto store = OpenStore();
  for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
  ASSERT_TRUE(store->Flush());

  // The main file alone, without its write-ahead log, now holds everything.
  TempFolder elsewhere;
  fs::copy_file(path_, elsewhere.Path() / "prefs.db");
  const auto copy = PreferenceStore::Open(elsewhere.Path() / "prefs.db");
  // The default of -1 lies outside 0 to 49, so a row left behind in the log cannot pass for a
  // stored value, as key0 could with a default of 0.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(copy->GetInt("key" + std::to_string(i), -1), i);
}

// The sync of a level's end runs on the store's worker: the commit is in the file (a second
// connection reads it) while the sync waits, and the store says the sync is pending until it ran.
TEST_F(PreferenceStoreTest, FlushSoonLeavesTheSyncToTheWorkerAndTellsWhenItIsDone) {
  auto store = OpenStore();
  {
    HeldLogSync disk([&] { store->FinishKeeping(); });
    store->SetInt("level", 2);
    ASSERT_TRUE(store->FlushSoon());
    EXPECT_TRUE(store->LogSyncPending());
    EXPECT_EQ(OpenStore()->GetInt("level"), 2) << "the commit itself is written at once";
    // A second write and flush while the first sync is still held must succeed too, rather than
    // fail or wait for the disk.
    store->SetInt("level", 3);
    ASSERT_TRUE(store->FlushSoon());
    EXPECT_TRUE(store->LogSyncPending());
    // Has to come before the wait below, which would otherwise wait for a sync that is still being
    // held.
    disk.Release();
    store->WaitForLogSync();
    EXPECT_FALSE(store->LogSyncPending());
  }
}

// A sync the worker cannot make (a folder stands where the log was, for that moment) is told in the
// log as before and counts as done, so what waits for it goes on; the store keeps working after.
TEST_F(PreferenceStoreTest, ALogSyncThatFailsIsLoggedAndCountsAsDone) {
  auto store = OpenStore();
  const fs::path log = path_.string() + "-wal";
  const fs::path kept = path_.string() + "-wal.kept";
  LogCapture captured;
  // Swaps the log for a folder just as the sync is due, so the failure hits the sync and not the
  // commit before it.
  PreferenceStore::SetLogSyncHook([&] {
    fs::rename(log, kept);
    fs::create_directory(log);
  });
  store->SetInt("level", 2);
  ASSERT_TRUE(store->FlushSoon());
  // The worker must be done before the hook is cleared and the log put back; otherwise it could
  // sync the real log and nothing would fail.
  store->FinishKeeping();
  // The hook is static and its lambda refers to locals of this test, so it must not outlast them.
  PreferenceStore::SetLogSyncHook(nullptr);
  EXPECT_FALSE(store->LogSyncPending());
  EXPECT_TRUE(captured.Contains("cannot flush the preferences: their log " + log.string() + " cannot be synced"));
  // The folder must go first, since a file cannot be renamed over a folder. The rename brings back
  // the very file that the open connection has been using, so its later writes land in the log
  // under its proper name.
  fs::remove(log);
  fs::rename(kept, log);
  store->SetInt("level", 3);
  ASSERT_TRUE(store->FlushSoon());
  store->WaitForLogSync();
  EXPECT_FALSE(store->LogSyncPending());
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("level"), 3);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideAndANewStoreBegins) {
  // A store with enough keys for several pages, to damage in different ways.
  const auto realDatabase = [&] {
    {
      // Closed at the end of the block, before the file is read: when the last connection closes,
      // SQLite moves the log's content into the main file. The 200 values of 100 bytes come to
      // 20,000 bytes, more than four pages of 4096.
      auto store = OpenStore();
      for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    return ReadFile(path_);
  };
  struct Case {
    const char* name;
    std::function<std::vector<char>()> damaged;
  };
  const Case cases[] = {
      {"text file",
       [] {
         const std::string t = "coins=100\n";
         return std::vector<char>(t.begin(), t.end());
       }},
      {"random bytes",
       [] {
         std::vector<char> bytes(8192);
         // A fixed formula, starting 13, 151, so that a failure repeats with the same bytes.
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
         return bytes;
       }},
      {"database header overwritten",
       [&] {
         auto bytes = realDatabase();
         // The first 16 bytes are the signature by which SQLite knows its files; the pages behind
         // it stay intact.
         std::memset(bytes.data(), 'x', 16);
         return bytes;
       }},
      {"database pages overwritten",
       [&] {
         auto bytes = realDatabase();
         // With SQLite's default page size of 4096 the first page stays whole, so the header still
         // looks right and the damage (bytes 4096, 4099, 4102 and so on) shows only when later
         // pages are read.
         for (std::size_t i = 4096; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xFF);
         return bytes;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    // Clears the previous case's store, log and moved file. It must run before damaged(), which
    // may build a store at the same path, and the count of one moved file below depends on it.
    for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove(entry.path(), ignored);
    const std::vector<char> damaged = c.damaged();
    WriteFile(path_, damaged);

    LogCapture log;
    auto store = OpenStore();
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_TRUE(log.Contains("error: the preferences file")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_TRUE(log.Contains("moved to"));
    EXPECT_FALSE(store->HasKey("key1"));

    const auto aside = AsideFiles(folder_.Path());
    ASSERT_EQ(aside.size(), 1u);
    // The damaged file is kept byte for byte, not repaired or shortened.
    EXPECT_EQ(ReadFile(aside[0]), damaged);

    store->SetInt("coins", 9);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("coins"), 9);
  }
}

TEST_F(PreferenceStoreTest, ADamagedFileTakesItsWriteAheadLogAside) {
  WriteFile(path_, {'n', 'o', 't', ' ', 'a', ' ', 'd', 'b'});
  WriteFile(fs::path(path_.string() + "-wal"), std::vector<char>(64, 'w'));
  LogCapture log;
  auto store = OpenStore();
  ASSERT_FALSE(store->IsInMemory());
  const auto aside = AsideFiles(folder_.Path());
  ASSERT_EQ(aside.size(), 1u);
  // SQLite finds a log by the database's name plus "-wal". Moved under the matching name, it stays
  // with its own file and isn't picked up by the new store.
  EXPECT_EQ(ReadFile(fs::path(aside[0].string() + "-wal")), std::vector<char>(64, 'w'));
}

TEST_F(PreferenceStoreTest, ATableOfAnotherLayoutIsMovedAside) {
  // A valid database with a table of the right name but other columns, so only a check of the
  // layout can turn it down.
  ExecuteOn(path_, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00');");
  LogCapture log;
  auto store = OpenStore();
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_TRUE(log.Contains("not in this store's layout"));
  store->SetInt("coins", 1);
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("coins"), 1);
}

TEST_F(PreferenceStoreTest, RowsThisStoreDidNotWriteAreIgnored) {
  // The temporary store creates the table and is closed at the end of this statement, before the
  // foreign rows go in.
  OpenStore()->SetInt("good", 1);
  // The second column is the kind: 0 int, 1 float, 2 string. Each row has a value that doesn't fit
  // its kind or a kind that isn't known: 3000000000 is above the int maximum of 2147483647, and
  // 1e300 is far beyond the largest float, about 3.4e38.
  ExecuteOn(path_,
            "INSERT INTO prefs VALUES ('int as text', 0, 'seven'), ('int too large', 0, 3000000000),"
            " ('float as text', 1, 'x'), ('string as int', 2, 5), ('unknown kind', 9, 1),"
            " ('float too large', 1, 1e300);");
  LogCapture log;
  const auto store = OpenStore();
  EXPECT_EQ(store->GetInt("good"), 1);
  for (const char* key :
       {"int as text", "int too large", "float as text", "string as int", "unknown kind", "float too large"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(std::string("preference \"") + key + "\"")) << key;
  }
}

// No file can be used at all: the store lives in memory, and its writes say they are not saved.
TEST_F(PreferenceStoreTest, AnUnusableLocationFallsBackToMemoryAndSaysItsWritesAreNotSaved) {
  const fs::path regularFile = folder_.Path() / "file";
  WriteFile(regularFile, {'x'});
  LogCapture log;
  // A path below a regular file: no folder can be made there, so no database can be opened.
  auto store = PreferenceStore::Open(regularFile / "prefs.db");
  ASSERT_TRUE(store->IsInMemory());
  EXPECT_TRUE(log.Contains("in memory only"));
  EXPECT_NE(store->LastWriteProblem(), PreferenceStore::WriteProblem::None) << "so the player is told";
  // False means not saved, not refused: the next line reads the new value back.
  EXPECT_FALSE(store->SetInt("coins", 5));
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_TRUE(store->HasUnsavedWrites());
  EXPECT_FALSE(store->RetryUnsaved());
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(ReadFile(regularFile), std::vector<char>{'x'});

  EXPECT_TRUE(PreferenceStore::OpenInMemory()->SetInt("coins", 5)) << "a store asked to live in memory saves it all";
}

// A writer that keeps the store's lock past the half second a commit waits for it makes the
// commit fail, not hang; the write stays and is saved once the lock is free.
TEST_F(PreferenceStoreTest, ALockHeldTooLongFailsTheCommitAndARetrySavesItAfter) {
  auto store = OpenStore();
  ASSERT_FALSE(store->IsInMemory());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // Takes the write lock at once, without changing anything, and holds it until the ROLLBACK
  // below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture quiet;
    EXPECT_FALSE(store->SetInt("coins", 5));
  }
  EXPECT_TRUE(store->HasUnsavedWrites());
  // The lock must be free before the retry, which would otherwise fail just as the first commit
  // did.
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store->RetryUnsaved());
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("coins"), 5);
}

}  // namespace
}  // namespace engine
