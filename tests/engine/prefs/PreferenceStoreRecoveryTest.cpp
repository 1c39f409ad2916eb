/*
 * Damages or write-protects preference files and checks what opening them again does. Damaged
 * files are set aside and replaced by the last good copy if that is sound, or else by a new store.
 * Files that merely cannot be written are left alone: their values stay readable and changes wait
 * in memory for a retry. The permission tests run in a child process without root's rights, since
 * root ignores permission bits, and its exit status carries the result back.
 */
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

}  // namespace
}  // namespace engine
