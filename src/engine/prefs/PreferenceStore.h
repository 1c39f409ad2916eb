#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PreferenceDatabase;
class StoreKeeper;

// The player's key-value store: int, float and string values by key, kept in an SQLite file.
// Every write commits at once (write-ahead log), so killing the process loses nothing a write
// returned true for; writes made inside a Transaction commit together, as one. Flush makes the
// writes durable on disk. All values are read into memory at open, so reads never touch the file.
// A file that is damaged or not a database, emptied, or a folder in its place, is moved aside (kept
// under a timestamped name) and the store is recovered from its last good copy, else a new store
// begins; when no file can be used at all the store lives in memory for the run, and its writes
// report that they are not saved. Neither case throws: the game always gets a working store.
//
// A write the file cannot take (a full disk, say) is kept in memory and stays unsaved: the next
// commit and every RetryUnsaved write it again, together with everything written since, so the
// file only ever holds whole commits.
class PreferenceStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // Groups the writes made while it lives into one commit: they reach the file together or not at
  // all. It commits when it ends, or at Commit; it rolls back, in memory too, at Rollback or when
  // an exception leaves its scope. A transaction begun inside another joins it: only the outermost
  // one commits, and an inner one that rolls back undoes its own writes alone. Transactions end in
  // the reverse order they began.
  class Transaction {
   public:
    explicit Transaction(PreferenceStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Ends the transaction now. The outermost one returns whether the file took the writes (false
    // leaves them unsaved, as a failed write does); an inner one returns true.
    bool Commit();
    void Rollback();

   private:
    PreferenceStore* store_;
    std::size_t undoMark_;
    bool clearMark_;
    int exceptionsAtStart_;
    bool open_ = true;
  };

  // Why the last commit could not reach the file (None once one has). NoFile: no file could be used
  // at all, so nothing is saved in this run.
  enum class WriteProblem { None, DiskFull, ReadOnly, Other, NoFile };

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
  // could not take it; the value is still kept in memory and written again at the next commit.
  // Inside a transaction a write returns true; the transaction's commit tells.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  // Every key with its value, as reads see them.
  const Values& AllValues() const { return values_; }
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Moves the write-ahead log into the database file and syncs both, so the log holds nothing older.
  // False when in memory or when the file cannot take it.
  bool Flush();

  // Flush for the middle of play: every commit is in the log when it returns (a killed process keeps
  // it); a worker (StoreKeeper) then syncs the log, moves it into the file and refreshes the last
  // good copy, off the main thread. Flush, BackUp and closing the store wait for that work first.
  bool FlushSoon();
  // True until the worker has synced the log of the last FlushSoon; a sync that failed counts as
  // done, and the log says why.
  bool LogSyncPending();
  // Waits until the worker has synced the log of the last FlushSoon (not for the rest of its work).
  void WaitForLogSync();
  // Waits for the work FlushSoon handed on; its problems go to the log.
  void FinishKeeping();

  // Writes what earlier commits could not, in one commit; true when nothing is left unsaved.
  bool RetryUnsaved();
  bool HasUnsavedWrites() const { return !unsaved_.empty() || clearUnsaved_; }
  WriteProblem LastWriteProblem() const { return problem_; }
  // The cause in a few words for the log: "disk full", ...
  static std::string_view ProblemText(WriteProblem problem);

  // Refreshes the last good copy, prefs.db.bak next to the file, from which Open recovers when the
  // file itself is damaged. False when in memory or when the copy cannot be written. The copy is
  // never replaced by a state behind it: a copy of another store (this one began anew while the
  // copy was there) is kept aside under a dated name, never overwritten.
  bool BackUp();
  // Why the last refresh of the copy (BackUp's, or the worker's after FlushSoon) could not write it
  // (None once one has).
  WriteProblem LastBackUpProblem() {
    LogKeeperProblems();
    return backUpProblem_;
  }

  // No file at all: everything lives in memory for this run. A file that can be read but not
  // written (a read-only folder, a full disk at start) is not this: its writes stay unsaved. A
  // store that fell back to memory because no file could be used reports its writes as unsaved.
  bool IsInMemory() const { return db_ == nullptr && path_.empty(); }
  bool InTransaction() const { return depth_ > 0; }

  // Lets the file grow no larger than it is now, so that a write that needs another page fails as
  // on a full disk; false lifts the cap. For rehearsing a full disk without filling one.
  void CapFileSize(bool capped);

  // Called after each statement that writes to the file; a fault test stops the process there to
  // show that any stop leaves a whole state behind.
  static void SetStatementHook(std::function<void()> hook);
  // Called on the worker just before it syncs the log; a test holds the sync there.
  static void SetLogSyncHook(std::function<void()> hook);

 private:
  // A key's value before a write inside a transaction (none when the key was missing), and whether
  // it was unsaved already.
  struct Undo {
    std::string key;
    std::optional<Value> before;
    bool wasUnsaved;
  };

  PreferenceStore(std::unique_ptr<PreferenceDatabase> db, Values values);
  // No file could be used at all: the run's writes stay unsaved, and LastWriteProblem says so.
  static std::unique_ptr<PreferenceStore> FallBackToMemory();
  bool Write(std::string_view key, Value value);
  void Remember(std::string_view key);
  bool CommitUnsaved();
  void NoteProblem(int code, std::string_view what);
  bool ReopenForWriting();
  void LogKeeperProblems();
  // The worker's job: the sync of the log asked for as number ticket, then the checkpoint and the
  // copy through its own connection.
  std::string KeepSafe(const std::filesystem::path& path, std::uint64_t ticket);
  void Begin();
  bool End(bool commit, std::size_t undoMark, bool clearMark);
  // Logs a new cause of failing to refresh the last good copy once (and its end), for the notice.
  void NoteBackUp(int code, int systemError, const std::string& message);
  template <typename T>
  const T* Find(std::string_view key) const;

  std::unique_ptr<PreferenceDatabase> db_;
  // The file to open for writing when it could only be read so far.
  std::filesystem::path path_;
  Values values_;
  // Keys whose value in memory the file does not hold yet; clearUnsaved_ asks for every row to go
  // first.
  std::set<std::string, std::less<>> unsaved_;
  bool clearUnsaved_ = false;
  int depth_ = 0;
  std::vector<Undo> undo_;
  WriteProblem problem_ = WriteProblem::None;
  WriteProblem backUpProblem_ = WriteProblem::None;
  // How the worker's last refresh of the copy went, until the main thread notes it as BackUp's own.
  struct KeeperBackUp {
    std::mutex mutex;
    bool fresh = false;
    int code = 0;
    int systemError = 0;
    std::string message;
  };
  KeeperBackUp keeperBackUp_;
  // The syncs of the log asked for (by the main thread) and done (by the worker), and why the last
  // one failed, until the main thread logs it.
  std::uint64_t logSyncsAsked_ = 0;
  struct LogSync {
    std::mutex mutex;
    std::condition_variable synced;
    std::uint64_t done = 0;
    std::string problem;
  };
  LogSync logSync_;
  // The worker's own connection, used by it alone, and the worker, which goes first.
  std::unique_ptr<PreferenceDatabase> keeperDb_;
  std::unique_ptr<StoreKeeper> keeper_;
};

}  // namespace engine
