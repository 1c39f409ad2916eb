#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using WriteProblem = PreferenceStore::WriteProblem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  // Replaces the whole content, so an empty string leaves a file of zero length.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t CountStartingWith(const fs::path& folder, std::string_view prefix) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) ++count;
  return count;
}

class PreferenceStoreRecoveryTest : public ::testing::Test {
 protected:
  // A store with some progress, its last good copy taken, then one more change after the copy.
  void StoreProgressWithACopy() {
    // Afterwards the store holds LevelIndex 8 and the copy 7, so a test can tell from that number
    // which of them it is reading. The store closes on return, before a test touches its files.
    const auto store = PreferenceStore::Open(path_);
    store->SetInt("LevelIndex", 7);
    store->SetInt("Currency_Coin", 320);
    ASSERT_TRUE(store->BackUp());
    store->SetInt("LevelIndex", 8);
  }

  // The same, in a process that then ends as a kill does, right after a level's end: the file
  // flushed and its log left holding the frame that every flush writes.
  void StoreProgressWithACopyThenStop() {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      const auto store = PreferenceStore::Open(path_);
      store->SetInt("LevelIndex", 7);
      store->SetInt("Currency_Coin", 320);
      const bool safe = store->Flush() && store->BackUp();
      _exit(safe ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(Suffixed("-wal")), 0u) << "the log holds the flush's frame";
  }

  fs::path Suffixed(std::string_view suffix) const { return folder_.Path() / ("prefs.db" + std::string(suffix)); }

  TempFolder folder_;
  // The paths are built from folder_, which therefore has to be declared first.
  fs::path path_ = folder_.Path() / "prefs.db";
  fs::path copy_ = folder_.Path() / "prefs.db.bak";
};

TEST_F(PreferenceStoreRecoveryTest, TheCopyIsASoundStoreOfItsOwnAndLeavesNothingHalfWritten) {
  StoreProgressWithACopy();
  // The copy itself accounts for the 1. A leftover temporary file whose name begins the same way
  // would raise the count.
  EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db.bak"), 1u) << "no temporary copy left behind";
  TempFolder elsewhere;
  // Taken to another folder, the copy has no store or log beside it that could supply missing
  // values.
  fs::copy_file(copy_, elsewhere.Path() / "prefs.db");
  const auto copy = PreferenceStore::Open(elsewhere.Path() / "prefs.db");
  EXPECT_EQ(copy->GetInt("LevelIndex"), 7);
  EXPECT_EQ(copy->GetInt("Currency_Coin"), 320);
}

TEST_F(PreferenceStoreRecoveryTest, ADamagedOrEmptiedStoreIsRecoveredFromItsLastGoodCopy) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"overwritten", [](const fs::path& path) { WriteFile(path, std::string(8192, 'x')); }},
      {"truncated to nothing", [](const fs::path& path) { fs::resize_file(path, 0); }},
      {"header overwritten",
       [](const fs::path& path) {
         // Opening for both reading and writing keeps the content, so just the first 16 bytes
         // change and the rest remains a real database.
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         file.write("not a database!!", 16);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder. Without this, files set aside in an earlier case would spoil the
    // count of 1 below.
    for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove(entry.path());
    StoreProgressWithACopy();
    c.damage(path_);

    LogCapture log;
    const auto store = PreferenceStore::Open(path_);
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_TRUE(log.Contains("moved to"));
    EXPECT_TRUE(log.Contains("recovered from their last good copy"));
    EXPECT_EQ(store->GetInt("LevelIndex"), 7) << "the copy's progress, from before the last change";
    EXPECT_EQ(store->GetInt("Currency_Coin"), 320);
    EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db.damaged-"), 1u);
    EXPECT_TRUE(fs::exists(copy_)) << "the copy stays for another time";
  }
}

// A stop right after a level's end leaves one frame in the log; an emptied file is damage all the
// same, and the last good copy is not replaced by a new player's state.
TEST_F(PreferenceStoreRecoveryTest, AStoreEmptiedAfterALevelsEndIsRecoveredAndItsCopyKept) {
  StoreProgressWithACopyThenStop();
  const std::string copyBytes = ReadFile(copy_);
  fs::resize_file(path_, 0);
  LogCapture log;
  const auto store = PreferenceStore::Open(path_);
  EXPECT_TRUE(log.Contains("recovered from their last good copy"));
  EXPECT_EQ(store->GetInt("LevelIndex"), 7);
  EXPECT_EQ(store->GetInt("Currency_Coin"), 320);
  EXPECT_EQ(ReadFile(copy_), copyBytes);
  EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db.damaged-"), 3u)
      << "the emptied file kept with its log and index";
}

// Something other than a file in the store's place, or in its log's: what can be read is recovered
// (the store itself when only its log is in the way, else its last good copy) and the store is on
// disk again, with what stood there kept under a name of its own.
TEST_F(PreferenceStoreRecoveryTest, AFolderOrALinkLoopInPlaceOfTheStoreOrItsLogIsMovedAsideAndRecovered) {
  struct Case {
    const char* name;
    const char* suffix;  // the file that something else takes the place of
    bool folder;         // a folder with a file in it, else a symbolic link to itself
    int32_t level;       // what the recovered store holds: 8 the store itself, 7 its last good copy
  };
  const Case cases[] = {
      {"a folder in place of the store", "", true, 7},     {"a link loop in place of the store", "", false, 7},
      {"a folder in place of its log", "-wal", true, 8},   {"a link loop in place of its log", "-wal", false, 8},
      {"a folder in place of its index", "-shm", true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
    StoreProgressWithACopy();
    const fs::path odd = Suffixed(c.suffix);
    fs::remove(odd);
    if (c.folder) {
      fs::create_directory(odd);
      WriteFile(odd / "inside", "kept");
    } else {
      fs::create_symlink(odd, odd);
    }

    LogCapture log;
    const auto store = PreferenceStore::Open(path_);
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("LevelIndex"), c.level);
    EXPECT_EQ(store->GetInt("Currency_Coin"), 320);
    EXPECT_EQ(store->LastWriteProblem(), WriteProblem::None);
    EXPECT_TRUE(store->SetInt("LevelIndex", 9)) << "saved again";
    EXPECT_TRUE(log.Contains("moved to")) << "the log says where it went";
    EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db" + std::string(c.suffix) + ".damaged-"), 1u);
  }
}

TEST_F(PreferenceStoreRecoveryTest, AnEmptyStoreWithoutACopyIsANewPlayer) {
  WriteFile(path_, "");
  LogCapture log;
  const auto store = PreferenceStore::Open(path_);
  EXPECT_FALSE(store->IsInMemory());
  // A file of zero length is damage only when a copy shows that there was progress to lose; here
  // nothing is reported or moved.
  EXPECT_FALSE(log.Contains("damaged"));
  EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db.damaged-"), 0u);
}

TEST_F(PreferenceStoreRecoveryTest, WhenTheCopyIsDamagedTooANewStoreBegins) {
  StoreProgressWithACopy();
  WriteFile(path_, std::string(8192, 'x'));
  WriteFile(copy_, std::string(8192, 'y'));
  LogCapture log;
  auto store = PreferenceStore::Open(path_);
  ASSERT_FALSE(store->IsInMemory());
  EXPECT_TRUE(log.Contains("the last good copy is damaged too"));
  EXPECT_FALSE(store->HasKey("LevelIndex"));
  // One is the store and the other is its copy, so neither is overwritten by the new store.
  EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db.damaged-"), 2u) << "both kept aside";
  store->SetInt("LevelIndex", 1);
  // Closes the new store, so the next line reads the value from the file.
  store.reset();
  EXPECT_EQ(PreferenceStore::Open(path_)->GetInt("LevelIndex"), 1);
}

// Runs body in a child process that cannot write where the permission bits forbid it: as root (CI),
// the child takes the unprivileged user "nobody", who owns the test folder. The child's failures
// are printed there and fail this test through its exit status.
void AsUnprivilegedUser(const fs::path& folder, const std::function<void()>& body) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      chmod(folder.parent_path().c_str(), 0755);  // the temporary folder is the owner's alone
      // Ownership has to change while the process is still root. Owning the files also lets the
      // body change their permissions with chmod later.
      for (const auto& entry : fs::recursive_directory_iterator(folder)) lchown(entry.path().c_str(), kNobody, kNobody);
      lchown(folder.c_str(), kNobody, kNobody);
      // The group goes first: once the user is no longer root, the process may not change its
      // group.
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    }
    body();
    // Leaves without running destructors or exit handlers; otherwise the child would delete the
    // temporary folder its parent is still using.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that crashed has no exit status to read, so that case is ruled out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks made as an unprivileged user failed (see above)";
}

TEST_F(PreferenceStoreRecoveryTest, AReadOnlyFolderIsReadAndItsChangesWaitUntilItCanBeWritten) {
  const fs::path data = folder_.Path() / "data";
  fs::create_directory(data);
  const fs::path path = data / "prefs.db";
  {
    // Closed at the end of this scope, so the child does not inherit an open database connection
    // across the fork.
    const auto store = PreferenceStore::Open(path);
    store->SetInt("LevelIndex", 30);
    store->SetInt("Currency_Coin", 900);
  }
  AsUnprivilegedUser(data, [&] {
    // Without write permission no file can be created in the folder, and SQLite needs to create
    // its journal or log there.
    ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    LogCapture log;
    const auto store = PreferenceStore::Open(path);
    EXPECT_TRUE(log.Contains("the data folder is read-only")) << (log.Lines().empty() ? "" : log.Lines()[0]);
    EXPECT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->GetInt("LevelIndex"), 30) << "the stored progress is shown";
    EXPECT_EQ(store->LastWriteProblem(), WriteProblem::ReadOnly);

    // The write reports failure, yet the next read gives 31: the value is held in memory and
    // counts as unsaved.
    EXPECT_FALSE(store->SetInt("LevelIndex", 31));
    EXPECT_EQ(store->GetInt("LevelIndex"), 31);
    EXPECT_TRUE(store->HasUnsavedWrites());
    EXPECT_FALSE(store->RetryUnsaved());

    // The same store object must recover once the folder is writable, without being opened again.
    ASSERT_EQ(chmod(data.c_str(), 0755), 0);
    EXPECT_TRUE(store->RetryUnsaved());
    EXPECT_FALSE(store->HasUnsavedWrites());
    EXPECT_EQ(store->LastWriteProblem(), WriteProblem::None);
    // A new connection shows that 31 reached the file; the untouched coins show that the retry did
    // not replace the rest.
    EXPECT_EQ(PreferenceStore::Open(path)->GetInt("LevelIndex"), 31);
    EXPECT_EQ(PreferenceStore::Open(path)->GetInt("Currency_Coin"), 900);
  });
}

// A folder in the store's place that cannot even be moved aside (the data folder is read-only):
// the store lives in memory, shows the progress of its last good copy, and says nothing is saved.
TEST_F(PreferenceStoreRecoveryTest, AStoreThatCannotBeUsedAtAllShowsItsLastGoodCopyAndSavesNothing) {
  const fs::path data = folder_.Path() / "data";
  fs::create_directory(data);
  const fs::path path = data / "prefs.db";
  {
    const auto store = PreferenceStore::Open(path);
    store->SetInt("LevelIndex", 30);
    ASSERT_TRUE(store->BackUp());
  }
  fs::remove(path);
  fs::create_directories(path / "inside");
  AsUnprivilegedUser(data, [&] {
    ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    LogCapture log;
    const auto store = PreferenceStore::Open(path);
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_TRUE(log.Contains("cannot be moved aside"));
    EXPECT_EQ(store->GetInt("LevelIndex"), 30) << "the last good copy's progress is shown";
    EXPECT_EQ(store->LastWriteProblem(), WriteProblem::NoFile);
    EXPECT_FALSE(store->SetInt("LevelIndex", 31));
    ASSERT_EQ(chmod(data.c_str(), 0755), 0);
  });
}

TEST_F(PreferenceStoreRecoveryTest, AReadOnlyFileIsReadAndNotReplaced) {
  {
    const auto store = PreferenceStore::Open(path_);
    store->SetInt("LevelIndex", 12);
  }
  // The exact bytes before the attempt, for comparison after the refused write.
  const std::string bytes = ReadFile(path_);
  AsUnprivilegedUser(folder_.Path(), [&] {
    ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
    LogCapture log;
    const auto store = PreferenceStore::Open(path_);
    EXPECT_EQ(store->GetInt("LevelIndex"), 12);
    EXPECT_EQ(store->LastWriteProblem(), WriteProblem::ReadOnly);
    EXPECT_FALSE(store->SetInt("LevelIndex", 13));
    EXPECT_EQ(ReadFile(path_), bytes);
    // A file that cannot be written must not be mistaken for a damaged one and moved away.
    EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db.damaged-"), 0u);
  });
}

// The last good copy is never replaced by a state behind it: a store that began anew beside a copy
// of earlier progress (its file was lost) keeps that copy aside, whole, before it writes its own.
TEST_F(PreferenceStoreRecoveryTest, ACopyOfAnotherStoreIsKeptAsideAndNotOverwritten) {
  StoreProgressWithACopy();
  const std::string earlier = ReadFile(copy_);
  fs::remove(path_);
  const auto store = PreferenceStore::Open(path_);
  ASSERT_FALSE(store->HasKey("LevelIndex"));
  store->SetInt("LevelIndex", 1);
  LogCapture log;
  ASSERT_TRUE(store->BackUp());
  EXPECT_TRUE(log.Contains("another store"));
  ASSERT_EQ(CountStartingWith(folder_.Path(), "prefs.db.bak.earlier-"), 1u);
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    if (entry.path().filename().string().starts_with("prefs.db.bak.earlier-")) {
      EXPECT_EQ(ReadFile(entry.path()), earlier);
    }
  }
  TempFolder elsewhere;
  fs::copy_file(copy_, elsewhere.Path() / "prefs.db");
  EXPECT_EQ(PreferenceStore::Open(elsewhere.Path() / "prefs.db")->GetInt("LevelIndex"), 1) << "the new copy";

  ASSERT_TRUE(store->BackUp());
  EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db.bak.earlier-"), 1u) << "its own copy is simply refreshed";
}

// Something in the copy's place is moved aside and the copy written; a copy that cannot be written
// is logged with its reason once, not at every level's end, and reported until it is written again.
TEST_F(PreferenceStoreRecoveryTest, TheLastGoodCopyMovesAFolderAsideAndReportsEachCauseOnceWithItsReason) {
  const auto store = PreferenceStore::Open(path_);
  store->SetInt("LevelIndex", 3);
  fs::create_directory(copy_);
  WriteFile(copy_ / "inside", "kept");
  {
    LogCapture log;
    EXPECT_TRUE(store->BackUp());
    EXPECT_TRUE(log.Contains("moved to"));
  }
  EXPECT_EQ(CountStartingWith(folder_.Path(), "prefs.db.bak.damaged-"), 1u);

  // As when two games wrote the copy at once: its temporary name is taken by something else.
  const fs::path next = Suffixed(".bak-new");
  fs::create_directory(next);
  WriteFile(next / "inside", "in the way");
  LogCapture log;
  for (int level = 0; level < 3; ++level) EXPECT_FALSE(store->BackUp());
  ASSERT_EQ(log.Lines().size(), 1u) << "one line for the cause";
  EXPECT_NE(log.Lines()[0].find("cannot write " + next.string() + ": "), std::string::npos) << log.Lines()[0];
  EXPECT_GT(log.Lines()[0].size(), log.Lines()[0].find(": ", log.Lines()[0].find("cannot write")) + 2)
      << "with the reason: " << log.Lines()[0];
  EXPECT_NE(store->LastBackUpProblem(), WriteProblem::None);
  fs::remove_all(next);
  EXPECT_TRUE(store->BackUp());
  EXPECT_EQ(store->LastBackUpProblem(), WriteProblem::None);
}

}  // namespace
}  // namespace engine
