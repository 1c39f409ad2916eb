/*
 * Checks that preference writes made inside a transaction reach the database file together or not
 * at all. Each test writes through one open store, while InFile opens a second one on the same
 * path, so memory and file can be compared at any point. A scope that ends normally commits, one
 * left by an exception or after Rollback brings the earlier values back, and a commit that fails
 * keeps its writes in memory for RetryUnsaved.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Transaction = PreferenceStore::Transaction;

class PreferenceTransactionTest : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> OpenStore() { return PreferenceStore::Open(path_); }

  // A second connection sees only what is committed in the file.
  std::int32_t InFile(std::string_view key, std::int32_t defaultValue = -1) {
    // The temporary store closes at the end of this statement, so no reader stays open during the
    // next write. The default of -1 marks a missing key, since no test stores that value.
    return OpenStore()->GetInt(key, defaultValue);
  }

  // Must stay above path_, whose initializer uses it: members are initialized in declaration
  // order.
  TempFolder folder_;
  fs::path path_ = folder_.Path() / "prefs.db";
};

TEST_F(PreferenceTransactionTest, WritesReachTheFileTogetherAtTheEnd) {
  auto store = OpenStore();
  // Written outside a transaction, so it is in the file at once and gives the value to compare
  // with below.
  store->SetInt("coins", 10);
  {
    Transaction saving(*store);
    EXPECT_TRUE(store->SetInt("coins", 35));
    EXPECT_TRUE(store->SetInt("level", 4));
    EXPECT_EQ(store->GetInt("coins"), 35);  // reads inside see the writes
    EXPECT_EQ(InFile("coins"), 10);
    EXPECT_EQ(InFile("level"), -1);
  }
  EXPECT_EQ(InFile("coins"), 35);
  EXPECT_EQ(InFile("level"), 4);
  EXPECT_FALSE(store->HasUnsavedWrites());
}

TEST_F(PreferenceTransactionTest, LeftByAnExceptionItRollsBackInMemoryAndInTheFile) {
  auto store = OpenStore();
  store->SetInt("coins", 10);
  store->SetString("name", "before");
  // saving is destroyed while the exception unwinds. The three writes before it cover an
  // overwrite, an insert and a delete, each of which has to be undone.
  EXPECT_THROW(
      {
        Transaction saving(*store);
        store->SetInt("coins", 35);
        store->SetInt("level", 4);
        store->DeleteKey("name");
        throw std::runtime_error("the action failed half-way");
      },
      std::runtime_error);
  EXPECT_EQ(store->GetInt("coins"), 10);
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_EQ(store->GetString("name"), "before");
  EXPECT_FALSE(store->HasUnsavedWrites());
  EXPECT_FALSE(store->InTransaction());
  // Closing and reopening shows that the file went back to the earlier state as well, not only the
  // values held in memory.
  store.reset();
  store = OpenStore();
  EXPECT_EQ(store->GetInt("coins"), 10);
  EXPECT_FALSE(store->HasKey("level"));
  EXPECT_EQ(store->GetString("name"), "before");
}

TEST_F(PreferenceTransactionTest, AnExplicitRollbackUndoesADeleteAll) {
  auto store = OpenStore();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  {
    Transaction saving(*store);
    store->DeleteAll();
    store->SetInt("c", 3);
    // The destructor still runs at the closing brace and must not commit after this, or the file
    // would hold c = 3.
    saving.Rollback();
  }
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_EQ(store->GetInt("b"), 2);
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(InFile("a"), 1);
  EXPECT_EQ(InFile("c"), -1);
}

TEST_F(PreferenceTransactionTest, OnlyTheOutermostCommitsAndAnInnerRollbackUndoesItsOwnWrites) {
  auto store = OpenStore();
  {
    Transaction outer(*store);
    store->SetInt("coins", 50);
    {
      Transaction inner(*store);
      store->SetInt("hints", 2);
      // True although nothing is in the file yet: the inner commit only leaves its writes to the
      // outer transaction.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(InFile("hints"), -1);  // joined the outer one
    try {
      Transaction inner(*store);
      store->SetInt("coins", 999);
      store->SetInt("box", 3);
      // Thrown while inner is alive, so only its own writes go: coins returns to the 50 set under
      // outer, and box disappears.
      throw std::runtime_error("inner action failed");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(store->GetInt("coins"), 50);
    EXPECT_FALSE(store->HasKey("box"));
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(InFile("coins"), 50);
  EXPECT_EQ(InFile("hints"), 2);
  EXPECT_EQ(InFile("box"), -1);
}

TEST_F(PreferenceTransactionTest, AnExceptionCaughtInsideTheScopeStillCommits) {
  auto store = OpenStore();
  {
    Transaction saving(*store);
    store->SetInt("coins", 5);
    // This exception starts and ends while saving is alive. None is in flight when the scope
    // closes, so the destructor commits.
    try {
      throw std::runtime_error("handled");
    } catch (const std::runtime_error&) {}
  }
  EXPECT_EQ(InFile("coins"), 5);
}

TEST_F(PreferenceTransactionTest, ATransactionBegunWhileUnwindingCommits) {
  auto store = OpenStore();
  struct SavesOnUnwind {
    PreferenceStore& store;
    ~SavesOnUnwind() {
      // An exception is already in flight when this transaction begins and still when it ends.
      // Only one that started in between means failure, so testing merely whether any exception is
      // active would roll back here.
      Transaction saving(store);
      store.SetInt("saved while unwinding", 1);
    }
  };
  try {
    SavesOnUnwind guard{*store};
    throw std::runtime_error("unwinding");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(InFile("saved while unwinding"), 1);
}

TEST_F(PreferenceTransactionTest, AFailedCommitKeepsTheWritesAndARetrySavesThemWhole) {
  auto store = OpenStore();
  store->SetInt("coins", 10);
  // Set after coins was stored, so the 10 is already in the file when growth stops.
  store->CapFileSize(true);
  LogCapture log;
  {
    Transaction saving(*store);
    store->SetInt("coins", 60);
    store->SetString("words", std::string(20000, 'w'));  // needs pages the cap does not allow
    EXPECT_FALSE(saving.Commit());
  }
  EXPECT_TRUE(log.Contains("disk full"));
  EXPECT_EQ(store->LastWriteProblem(), PreferenceStore::WriteProblem::DiskFull);
  EXPECT_TRUE(store->HasUnsavedWrites());
  EXPECT_EQ(store->GetInt("coins"), 60);  // the run goes on with the player's progress
  EXPECT_EQ(InFile("coins"), 10);         // and the file holds the whole earlier state
  // The cap is still on, so this retry fails too, and the writes stay pending for the next one.
  EXPECT_FALSE(store->RetryUnsaved());

  store->CapFileSize(false);
  EXPECT_TRUE(store->RetryUnsaved());
  EXPECT_FALSE(store->HasUnsavedWrites());
  EXPECT_EQ(store->LastWriteProblem(), PreferenceStore::WriteProblem::None);
  EXPECT_EQ(InFile("coins"), 60);
  EXPECT_EQ(OpenStore()->GetString("words").size(), 20000u);
}

TEST_F(PreferenceTransactionTest, AStoreInMemoryRollsBackToo) {
  const auto store = PreferenceStore::OpenInMemory();
  store->SetInt("coins", 1);
  EXPECT_THROW(
      {
        Transaction saving(*store);
        store->SetInt("coins", 2);
        throw std::runtime_error("failed");
      },
      std::runtime_error);
  EXPECT_EQ(store->GetInt("coins"), 1);
  {
    Transaction saving(*store);
    store->SetInt("coins", 3);
  }
  EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(PreferenceTransactionTest, ThePlayerPrefsFormUsesTheCurrentStore) {
  // The static calls below act on the store opened here, until Close at the end.
  PlayerPrefs::Open(path_);
  {
    PlayerPrefs::Transaction saving;
    PlayerPrefs::SetInt("coins", 7);
    PlayerPrefs::SetInt("level", 1);
    EXPECT_EQ(InFile("coins"), -1);
  }
  EXPECT_EQ(InFile("coins"), 7);
  EXPECT_EQ(InFile("level"), 1);
  PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine
