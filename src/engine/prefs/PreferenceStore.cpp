#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <random>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/prefs/KeptAside.h"
#include "engine/prefs/StoreKeeper.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// How a value's kind is written in the kind column.
enum class StoredKind : int { Int = 0, Float = 1, String = 2 };

// Another instance of the game writing at the same moment waits this long rather than failing.
constexpr int kBusyTimeoutMs = 500;

// SQLite's own busy wait sleeps 1, 2, 5, 10 ms and longer between tries, so a frame that meets the
// store's worker holding the lock for a moment lost milliseconds; tries every 100 µs instead.
int WaitForTheLock(void*, int tries) {
  constexpr int kPollMicros = 100;
  if (tries >= kBusyTimeoutMs * 1000 / kPollMicros) return 0;
  usleep(kPollMicros);
  return 1;
}

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// What stops writes, from SQLite's code and the system's error number behind it: SQLite reports a
// full disk as SQLITE_FULL when it extends a file but as an I/O error elsewhere, and a folder that
// cannot be written as a file that cannot be opened.
PreferenceStore::WriteProblem ProblemOf(int code, int systemError) {
  if ((code & 0xFF) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT)
    return PreferenceStore::WriteProblem::DiskFull;
  if ((code & 0xFF) == SQLITE_READONLY || (code & 0xFF) == SQLITE_PERM || systemError == EACCES ||
      systemError == EPERM || systemError == EROFS)
    return PreferenceStore::WriteProblem::ReadOnly;
  return PreferenceStore::WriteProblem::Other;
}

// A step of opening that failed. Damaged files are moved aside; anything else leaves the file alone.
struct OpenFailure {
  std::string message;
  bool damaged;
  PreferenceStore::WriteProblem cause = PreferenceStore::WriteProblem::Other;
};

std::function<void()>& StatementHook() {
  static std::function<void()> hook;
  return hook;
}

void RunStatementHook() {
  if (StatementHook()) StatementHook()();
}

std::function<void()>& LogSyncHook() {
  static std::function<void()> hook;
  return hook;
}

bool IsDamage(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view step) {
  throw OpenFailure{std::string(step) + ": " + sqlite3_errmsg(db), IsDamage(code),
                    ProblemOf(code, sqlite3_system_errno(db))};
}

StatementHandle Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr); rc != SQLITE_OK)
    Fail(db, rc, sql);
  return StatementHandle(raw);
}

// Runs a statement to its end; returns the first column of its first row as text (empty if none).
std::string Run(sqlite3* db, const char* sql) {
  const StatementHandle statement = Prepare(db, sql);
  std::string first;
  bool firstRow = true;
  for (;;) {
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) return first;
    if (rc != SQLITE_ROW) Fail(db, rc, sql);
    if (firstRow && sqlite3_column_type(statement.get(), 0) != SQLITE_NULL)
      first = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    firstRow = false;
  }
}

void SetKeepLogOnClose(sqlite3* db, bool keep) {
  int value = keep ? 1 : 0;
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &value);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// A row's value, if it is one this store wrote: the value column's type must match its kind.
std::optional<PreferenceStore::Value> RowValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 2);
  switch (static_cast<StoredKind>(sqlite3_column_int(row, 1))) {
    case StoredKind::Int:
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
          return static_cast<std::int32_t>(value);
      }
      break;
    case StoredKind::Float:
      // SQLite keeps a NaN as NULL.
      if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
      if (type == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(row, 2);
        if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max())
          return static_cast<float>(value);
      }
      break;
    case StoredKind::String:
      if (type == SQLITE_TEXT) return ColumnText(row, 2);
      break;
  }
  return std::nullopt;
}

void LoadValues(sqlite3* db, PreferenceStore::Values& values) {
  sqlite3_stmt* raw = nullptr;
  const char* sql = "SELECT key, kind, value FROM prefs";
  if (const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK)
    throw OpenFailure{std::string("the prefs table is not in this store's layout: ") + sqlite3_errmsg(db), true};
  const StatementHandle select(raw);
  for (;;) {
    const int rc = sqlite3_step(select.get());
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) Fail(db, rc, sql);
    std::string key = ColumnText(select.get(), 0);
    if (auto value = RowValue(select.get())) {
      values.emplace(std::move(key), std::move(*value));
    } else {
      Log::Warning("preference \"" + key + "\" holds a value this store did not write; it is ignored");
    }
  }
}

// An absolute path as the path of a file: URI, every byte but letters, digits and "/-._~" escaped.
std::string UriPath(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri;
  for (const char c : path.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::strchr("/-._~", c)) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri;
}

// Makes a file's contents, or a folder's entries, durable.
bool SyncPath(const fs::path& path, bool folder) {
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

fs::path Suffixed(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

// Moves what stands in a file's place to a name of its own beside it, so that nothing is lost and
// the name is free again; the log says where it went.
bool MoveOddEntryAside(const fs::path& path, const std::string& what, std::string_view label = "damaged") {
  std::string error;
  const auto aside = KeptAside::Move(path, label, error);
  if (!aside) {
    Log::Error(path.string() + " is " + what + " and cannot be moved aside: " + error);
    return false;
  }
  Log::Error(path.string() + " is " + what + "; it was moved to " + aside->string());
  return true;
}

// A folder in place of the store's log or its index would stop the store from opening; the store
// itself is still read.
void MoveOddCompanionsAside(const fs::path& path) {
  for (const std::string_view companion : {"-wal", "-shm"}) {
    const fs::path file = Suffixed(path, companion);
    if (const auto odd = KeptAside::OddEntry(file)) MoveOddEntryAside(file, *odd);
  }
}

fs::path BackupPath(const fs::path& path) { return Suffixed(path, ".bak"); }

// Keeps a damaged file (and its log companions, which must not be replayed into a new store).
bool MoveAside(const fs::path& path, const std::string& problem) {
  std::string why;
  const auto aside = KeptAside::Move(path, "damaged", why);
  if (!aside) {
    Log::Error("the preferences file " + path.string() + " is damaged (" + problem +
               ") and cannot be moved aside: " + why);
    return false;
  }
  std::error_code error;
  for (const std::string_view companion : {"-wal", "-shm"}) {
    const fs::path from = Suffixed(path, companion);
    if (fs::symlink_status(from, error).type() == fs::file_type::not_found) continue;
    fs::rename(from, Suffixed(*aside, companion), error);
    if (error) {
      Log::Error("cannot move " + from.string() + " aside: " + error.message());
      return false;
    }
  }
  Log::Error("the preferences file " + path.string() + " is damaged (" + problem + "); it was moved to " +
             aside->string() + " and a new store begins");
  return true;
}
}  // namespace

// The open SQLite file with the statements every write uses (bound parameters only).
class PreferenceDatabase {
 public:
  struct Opening {
    std::unique_ptr<PreferenceDatabase> db;
    PreferenceStore::Values values;
    std::string problem;
    bool damaged = false;
    PreferenceStore::WriteProblem cause = PreferenceStore::WriteProblem::Other;
  };

  static Opening Open(const fs::path& path) {
    Opening opening;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabaseHandle handle(raw);
    if (rc != SQLITE_OK) {
      opening.problem = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
      opening.cause = ProblemOf(rc, raw ? sqlite3_system_errno(raw) : 0);
      return opening;
    }
    try {
      sqlite3_extended_result_codes(raw, 1);
      sqlite3_busy_handler(raw, WaitForTheLock, nullptr);
      // Until the file proves sound, closing it must leave its write-ahead log as it is, so that a
      // damaged store moves aside whole.
      SetKeepLogOnClose(raw, true);
      if (sqlite3_db_readonly(raw, "main") == 1)
        throw OpenFailure{"the file is read-only", false, PreferenceStore::WriteProblem::ReadOnly};
      const std::string journal = Run(raw, "PRAGMA journal_mode=WAL");
      Run(raw, "PRAGMA synchronous=NORMAL");
      if (const std::string check = Run(raw, "PRAGMA quick_check"); check != "ok")
        throw OpenFailure{"integrity check: " + check, true};
      Run(raw,
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
          "WITHOUT ROWID");
      LoadValues(raw, opening.values);
      Run(raw, "CREATE TABLE IF NOT EXISTS origin (id TEXT NOT NULL)");
      std::string origin = ReadOrigin(raw);
      if (origin.empty()) origin = WriteNewOrigin(raw);
      if (journal != "wal")
        Log::Warning("preferences at " + path.string() + " use the " + journal + " journal, not a write-ahead log");
      SetKeepLogOnClose(raw, false);
      opening.db.reset(new PreferenceDatabase(std::move(handle), path, std::move(origin)));
    } catch (const OpenFailure& failure) {
      opening.values.clear();
      opening.problem = failure.message;
      opening.damaged = failure.damaged;
      opening.cause = failure.cause;
    }
    return opening;
  }

  // The values of a file that cannot be opened for writing, read without changing anything in its
  // folder; none when it cannot be read either.
  static std::optional<PreferenceStore::Values> ReadOnly(const fs::path& path) {
    // A write-ahead log needs its index file next to it; a folder that cannot hold one is read as
    // it stands (immutable), which is sound because this run writes nothing there.
    for (const bool immutable : {false, true}) {
      sqlite3* raw = nullptr;
      const std::string name = immutable ? "file:" + UriPath(path) + "?immutable=1" : path.string();
      const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
      const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
      const DatabaseHandle handle(raw);
      if (rc != SQLITE_OK) continue;
      try {
        if (Run(raw, "PRAGMA quick_check") != "ok") return std::nullopt;
        PreferenceStore::Values values;
        LoadValues(raw, values);
        return values;
      } catch (const OpenFailure&) {}
    }
    return std::nullopt;
  }

  // Writes the unsaved keys as memory holds them, in one SQLite transaction; SQLITE_OK or the code
  // of the statement that failed (everything is rolled back then).
  int Commit(const PreferenceStore::Values& values, const std::set<std::string, std::less<>>& keys, bool clearFirst) {
    int rc = Step(begin_.get());
    if (rc == SQLITE_OK && clearFirst) rc = Step(clear_.get());
    for (auto key = keys.begin(); rc == SQLITE_OK && key != keys.end(); ++key) {
      const auto found = values.find(*key);
      rc = found == values.end() ? Remove(*key) : Replace(*key, found->second);
    }
    if (rc == SQLITE_OK) rc = Step(commit_.get());
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_.get())) Step(rollback_.get());
    return rc;
  }

  // Copies the committed store into prefs.db.bak through SQLite's online backup: written whole under
  // another name, synced, then renamed over the old copy, so a stop at any moment leaves the old
  // copy or the new one. SQLITE_OK or the code of the step that failed, with its reason in Message.
  int BackUp() {
    const fs::path copy = BackupPath(path_);
    const fs::path next = Suffixed(copy, "-new");
    std::error_code error;
    fs::remove(next, error);
    int rc = KeepOtherCopyAside(copy);
    if (rc == SQLITE_OK) {
      sqlite3* raw = nullptr;
      rc = sqlite3_open_v2(next.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      const DatabaseHandle target(raw);
      if (rc == SQLITE_OK) {
        // The copy is renamed into place only once whole, so it needs no journal of its own.
        sqlite3_exec(raw, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(raw, "main", db_.get(), "main");
        if (!backup) {
          rc = sqlite3_errcode(raw);
        } else {
          rc = sqlite3_backup_step(backup, -1);
          sqlite3_backup_finish(backup);
          if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
      }
      if (rc != SQLITE_OK)
        rc = Failed(rc, "cannot write " + next.string() + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)),
                    raw ? sqlite3_system_errno(raw) : 0);
      RunStatementHook();
    }
    if (rc == SQLITE_OK && !SyncPath(next, false))
      rc = Failed(SQLITE_IOERR_FSYNC, "cannot sync " + next.string() + ": " + std::strerror(errno), errno);
    if (rc == SQLITE_OK) {
      fs::rename(next, copy, error);
      if (error) rc = Failed(SQLITE_IOERR, "cannot rename the backup: " + error.message(), error.value());
      RunStatementHook();
      SyncPath(copy.parent_path(), true);
    }
    if (rc != SQLITE_OK) fs::remove(next, error);
    copyIsOurs_ = rc == SQLITE_OK;
    return rc;
  }

  int Checkpoint() {
    // The copy and its syncs first without the write lock, which a frame's commit may want
    // meanwhile; the truncation after it holds the lock only for what that left.
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) NoteFailure();
    RunStatementHook();
    // The first commit into an emptied log writes the log's header and syncs it. Doing that here,
    // with a change to the header's spare counter, keeps the sync out of the player's next action.
    if (rc == SQLITE_OK) {
      restarts_ = restarts_ == 1 ? 2 : 1;
      const std::string sql = "PRAGMA user_version = " + std::to_string(restarts_);
      rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) NoteFailure();
      RunStatementHook();
    }
    return rc;
  }

  void CapSize(bool capped) {
    // SQLite keeps a cap below the current size at the current size.
    sqlite3_exec(db_.get(), capped ? "PRAGMA max_page_count = 1" : "PRAGMA max_page_count = 4294967294", nullptr,
                 nullptr, nullptr);
  }

  int SystemError() const { return systemError_; }
  const fs::path& Path() const { return path_; }

  // SQLite's words for the last failure.
  const std::string& Message() const { return message_; }

 private:
  PreferenceDatabase(DatabaseHandle db, fs::path path, std::string origin)
      : db_(std::move(db)),
        path_(std::move(path)),
        origin_(std::move(origin)),
        begin_(Prepare(db_.get(), "BEGIN IMMEDIATE")),
        commit_(Prepare(db_.get(), "COMMIT")),
        rollback_(Prepare(db_.get(), "ROLLBACK")),
        replace_(Prepare(db_.get(), "REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)")),
        remove_(Prepare(db_.get(), "DELETE FROM prefs WHERE key = ?1")),
        clear_(Prepare(db_.get(), "DELETE FROM prefs")) {}

  int Replace(std::string_view key, const PreferenceStore::Value& value) {
    sqlite3_stmt* statement = replace_.get();
    BindText(statement, 1, key);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::Int));
            sqlite3_bind_int(statement, 3, v);
          } else if constexpr (std::is_same_v<T, float>) {
            sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::Float));
            sqlite3_bind_double(statement, 3, static_cast<double>(v));
          } else {
            sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::String));
            BindText(statement, 3, v);
          }
        },
        value);
    return Step(statement);
  }

  int Remove(std::string_view key) {
    BindText(remove_.get(), 1, key);
    return Step(remove_.get());
  }

  // An empty view may carry no pointer, which SQLite would store as NULL.
  static void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
  }

  int Failed(int rc, std::string message, int systemError) {
    message_ = std::move(message);
    systemError_ = systemError;
    return rc;
  }

  // The last good copy is replaced by a state of this same store only. A copy of another store (this
  // one began anew while the copy was there) stands for progress this one lacks: it is kept under a
  // name of its own, and so is a folder in the copy's place.
  int KeepOtherCopyAside(const fs::path& copy) {
    if (copyIsOurs_) return SQLITE_OK;
    std::optional<std::string> other = KeptAside::OddEntry(copy);
    std::string label = "damaged";
    if (!other) {
      const std::string origin = OriginOf(copy);
      if (!origin.empty() && origin != origin_) {
        other = "the last good copy of another store (this one began anew beside it)";
        label = "earlier";
      }
    }
    if (other && !MoveOddEntryAside(copy, *other, label))
      return Failed(SQLITE_CANTOPEN, copy.string() + " is " + *other + " and cannot be moved aside", 0);
    return SQLITE_OK;
  }

  // The origin of a store file, read without changing it; empty when it has none (it was written by an
  // older version of the game) or cannot be read.
  static std::string OriginOf(const fs::path& path) {
    sqlite3* raw = nullptr;
    const std::string name = "file:" + UriPath(path) + "?immutable=1";
    const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const DatabaseHandle handle(raw);
    if (rc != SQLITE_OK) return {};
    try {
      return ReadOrigin(raw);
    } catch (const OpenFailure&) {
      return {};
    }
  }

  static std::string ReadOrigin(sqlite3* db) { return Run(db, "SELECT id FROM origin"); }

  static std::string WriteNewOrigin(sqlite3* db) {
    std::random_device entropy;
    char id[24];
    std::snprintf(id, sizeof id, "%08x%08x", entropy(), entropy());
    const std::string sql = std::string("INSERT INTO origin (id) VALUES ('") + id + "')";
    Run(db, sql.c_str());
    return id;
  }

  void NoteFailure() {
    message_ = sqlite3_errmsg(db_.get());
    systemError_ = sqlite3_system_errno(db_.get());
  }

  int Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) NoteFailure();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    RunStatementHook();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Declared first so that it closes after the statements are finalised.
  DatabaseHandle db_;
  fs::path path_;
  // Which store this file is: drawn when it began, and carried by every copy taken of it.
  std::string origin_;
  // The last good copy in place is known to be of this store.
  bool copyIsOurs_ = false;
  StatementHandle begin_;
  StatementHandle commit_;
  StatementHandle rollback_;
  StatementHandle replace_;
  StatementHandle remove_;
  StatementHandle clear_;
  std::string message_;
  int systemError_ = 0;
  int restarts_ = 0;
};

namespace {
// A store file emptied by a stop (some file systems leave a file of no bytes after a power loss)
// while a last good copy exists: taken for damage, not for a new player. Its log does not make it a
// new store: SQLite throws away the log of an empty file, and every level's end leaves a frame there.
bool LooksEmptied(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size != 0) return false;
  const auto copy = fs::file_size(BackupPath(path), error);
  return !error && copy != 0;
}

// Puts the last good copy in the store's place (copied, so the copy itself stays).
bool RestoreBackup(const fs::path& path) {
  const fs::path copy = BackupPath(path);
  std::error_code error;
  if (fs::symlink_status(copy, error).type() != fs::file_type::regular) return false;
  const fs::path next = Suffixed(path, ".restoring");
  fs::copy_file(copy, next, fs::copy_options::overwrite_existing, error);
  if (!error && SyncPath(next, false)) fs::rename(next, path, error);
  if (error) {
    Log::Error("cannot restore the preferences from " + copy.string() + ": " + error.message());
    fs::remove(next, error);
    return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& path) {
  // An absolute name never reads as an SQLite URI, whatever the folder is called.
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  if (error) {
    Log::Error("cannot use the preferences file " + path.string() + ": " + error.message() +
               "; this run keeps preferences in memory only");
    return FallBackToMemory();
  }
  MoveOddCompanionsAside(absolute);
  PreferenceDatabase::Opening opening;
  if (const auto odd = KeptAside::OddEntry(absolute)) {
    opening.damaged = true;
    opening.problem = "it is " + *odd;
  } else if (LooksEmptied(absolute)) {
    opening.damaged = true;
    opening.problem = "the file is empty but its last good copy is not";
  } else {
    opening = PreferenceDatabase::Open(absolute);
  }
  if (opening.damaged && MoveAside(absolute, opening.problem)) {
    if (RestoreBackup(absolute)) {
      opening = PreferenceDatabase::Open(absolute);
      if (opening.db) {
        Log::Error("the preferences were recovered from their last good copy " + BackupPath(absolute).string() +
                   ", saved at the end of a level: progress since then is lost");
      } else if (opening.damaged && MoveAside(absolute, "the last good copy is damaged too: " + opening.problem)) {
        opening = PreferenceDatabase::Open(absolute);
      }
    } else {
      opening = PreferenceDatabase::Open(absolute);
    }
  }
  if (opening.db)
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(opening.db), std::move(opening.values)));

  const bool worthRetrying = opening.cause == WriteProblem::DiskFull || opening.cause == WriteProblem::ReadOnly;
  if (worthRetrying) {
    // Readable but not writable: the player's progress is shown, and what changes waits in memory
    // until the file takes it.
    std::optional<Values> values;
    if (fs::exists(absolute, error)) values = PreferenceDatabase::ReadOnly(absolute);
    if (values || !fs::exists(absolute, error)) {
      Log::Error("cannot save the preferences at " + absolute.string() + ": " +
                 std::string(ProblemText(opening.cause)) + " (" + opening.problem + "); " +
                 (values ? "they are read, and " : "") + "changes are kept until they can be saved");
      auto store =
          std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr, values ? std::move(*values) : Values{}));
      store->path_ = absolute;
      store->problem_ = opening.cause;
      return store;
    }
  }
  Log::Error("cannot use the preferences file " + absolute.string() + " (" + opening.problem +
             "); this run keeps preferences in memory only");
  auto store = FallBackToMemory();
  // The player still sees the progress of the last good copy, when it can be read.
  if (auto copy = PreferenceDatabase::ReadOnly(BackupPath(absolute))) {
    Log::Error("the progress of the last good copy " + BackupPath(absolute).string() + " is shown");
    store->values_ = std::move(*copy);
  }
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(nullptr, {}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::FallBackToMemory() {
  auto store = OpenInMemory();
  // Nothing is saved: writes say so, and the player is told.
  store->problem_ = WriteProblem::NoFile;
  return store;
}

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceDatabase> db, Values values)
    : db_(std::move(db)), values_(std::move(values)) {}

PreferenceStore::~PreferenceStore() = default;

template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = Find<std::int32_t>(key);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetStatementHook(std::function<void()> hook) { StatementHook() = std::move(hook); }

void PreferenceStore::SetLogSyncHook(std::function<void()> hook) { LogSyncHook() = std::move(hook); }

void PreferenceStore::Remember(std::string_view key) {
  auto [unsaved, inserted] = unsaved_.emplace(key);
  if (depth_ == 0) return;
  const auto found = values_.find(key);
  undo_.push_back({*unsaved, found == values_.end() ? std::nullopt : std::optional<Value>(found->second), !inserted});
}

bool PreferenceStore::Write(std::string_view key, Value value) {
  Remember(key);
  if (const auto found = values_.find(key); found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  return depth_ > 0 || CommitUnsaved();
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) { return Write(key, value); }
bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool PreferenceStore::SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::DeleteKey(std::string_view key) {
  Remember(key);
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  return depth_ > 0 || CommitUnsaved();
}

bool PreferenceStore::DeleteAll() {
  // Rows this store ignored at open go too, hence a clear of the table and not a delete per key.
  for (const auto& entry : values_) Remember(entry.first);
  values_.clear();
  clearUnsaved_ = true;
  return depth_ > 0 || CommitUnsaved();
}

std::string_view PreferenceStore::ProblemText(WriteProblem problem) {
  switch (problem) {
    case WriteProblem::None:
      return "no problem";
    case WriteProblem::DiskFull:
      return "disk full";
    case WriteProblem::ReadOnly:
      return "the data folder is read-only";
    case WriteProblem::NoFile:
      return "no file can be used, so nothing is saved in this run";
    case WriteProblem::Other:
      break;
  }
  return "the file cannot be written";
}

void PreferenceStore::NoteProblem(int code, std::string_view what) {
  const WriteProblem problem = ProblemOf(code, db_ ? db_->SystemError() : 0);
  // Retries fail the same way until the cause goes: one line per new cause.
  if (problem != problem_)
    Log::Error(std::string(what) + ": " + std::string(ProblemText(problem)) + " (" + db_->Message() + ")");
  problem_ = problem;
}

bool PreferenceStore::CommitUnsaved() {
  if (!HasUnsavedWrites()) return true;
  if (!db_ && !path_.empty()) return ReopenForWriting() && CommitUnsaved();
  // A store asked to live in memory has nothing to save; one that fell back to memory saves nothing.
  if (!db_) {
    if (problem_ != WriteProblem::None) return false;
    unsaved_.clear();
    clearUnsaved_ = false;
    return true;
  }
  const int rc = db_->Commit(values_, unsaved_, clearUnsaved_);
  if (rc == SQLITE_OK) {
    unsaved_.clear();
    clearUnsaved_ = false;
    if (problem_ != WriteProblem::None) Log::Info("the preferences are saved again");
    problem_ = WriteProblem::None;
    return true;
  }
  NoteProblem(rc, "cannot save the preferences");
  return false;
}

void PreferenceStore::CapFileSize(bool capped) {
  if (db_) db_->CapSize(capped);
}

bool PreferenceStore::ReopenForWriting() {
  auto opening = PreferenceDatabase::Open(path_);
  if (!opening.db) {
    // Still the same cause, as a rule; a new one gets its line.
    if (opening.cause != problem_)
      Log::Error("cannot save the preferences: " + std::string(ProblemText(opening.cause)) + " (" + opening.problem +
                 ")");
    problem_ = opening.cause;
    return false;
  }
  // The file holds what was read at the start; memory holds that and every change since.
  db_ = std::move(opening.db);
  path_.clear();
  return true;
}

bool PreferenceStore::BackUp() {
  FinishKeeping();
  if (!db_) return false;
  const int rc = db_->BackUp();
  NoteBackUp(rc, db_->SystemError(), db_->Message());
  return rc == SQLITE_OK;
}

void PreferenceStore::NoteBackUp(int code, int systemError, const std::string& message) {
  const WriteProblem problem = code == SQLITE_OK ? WriteProblem::None : ProblemOf(code, systemError);
  // Every level's end tries again: one line per new cause, and one when it works again.
  if (problem != backUpProblem_) {
    if (problem != WriteProblem::None)
      Log::Error("cannot refresh the last good copy of the preferences: " + std::string(ProblemText(problem)) + " (" +
                 message + ")");
    else
      Log::Info("the last good copy of the preferences is refreshed again");
  }
  backUpProblem_ = problem;
}

bool PreferenceStore::RetryUnsaved() { return depth_ > 0 || CommitUnsaved(); }

void PreferenceStore::Begin() { ++depth_; }

bool PreferenceStore::End(bool commit, std::size_t undoMark, bool clearMark) {
  if (!commit) {
    while (undo_.size() > undoMark) {
      Undo& undo = undo_.back();
      if (undo.before) {
        values_.insert_or_assign(undo.key, std::move(*undo.before));
      } else {
        values_.erase(undo.key);
      }
      if (!undo.wasUnsaved) unsaved_.erase(undo.key);
      undo_.pop_back();
    }
    clearUnsaved_ = clearMark;
  }
  if (--depth_ > 0) return true;
  undo_.clear();
  return !commit || CommitUnsaved();
}

bool PreferenceStore::Flush() {
  FinishKeeping();
  if (!db_ || !RetryUnsaved()) return false;
  if (const int rc = db_->Checkpoint(); rc != SQLITE_OK) {
    NoteProblem(rc, "cannot flush the preferences");
    return false;
  }
  return true;
}

bool PreferenceStore::FlushSoon() {
  if (!db_ || !RetryUnsaved()) return false;
  LogKeeperProblems();
  if (!keeper_) keeper_ = std::make_unique<StoreKeeper>();
  // A job still waiting is replaced by this one, whose sync covers the commits of both.
  const std::uint64_t ticket = ++logSyncsAsked_;
  keeper_->Request([this, path = db_->Path(), ticket] { return KeepSafe(path, ticket); });
  return true;
}

bool PreferenceStore::LogSyncPending() {
  LogKeeperProblems();
  const std::lock_guard lock(logSync_.mutex);
  return logSync_.done < logSyncsAsked_;
}

void PreferenceStore::WaitForLogSync() {
  {
    std::unique_lock lock(logSync_.mutex);
    logSync_.synced.wait(lock, [this] { return logSync_.done >= logSyncsAsked_; });
  }
  LogKeeperProblems();
}

// The keeper's job, through a connection of its own: what Flush and BackUp do, off the main thread.
// The copy's outcome is left for the main thread, which tells it as BackUp's own.
std::string PreferenceStore::KeepSafe(const fs::path& path, std::uint64_t ticket) {
  if (LogSyncHook()) LogSyncHook()();
  const fs::path log = Suffixed(path, "-wal");
  std::error_code missing;
  const bool synced = !fs::exists(log, missing) || SyncPath(log, false);
  {
    const std::lock_guard lock(logSync_.mutex);
    logSync_.done = ticket;
    if (!synced) logSync_.problem = "cannot flush the preferences: their log " + log.string() + " cannot be synced";
  }
  logSync_.synced.notify_all();
  // What is not in the log for sure does not go into the file nor the copy.
  if (!synced) return {};
  if (!keeperDb_) {
    PreferenceDatabase::Opening opening = PreferenceDatabase::Open(path);
    if (!opening.db) return "cannot open the preferences to flush them: " + opening.problem;
    keeperDb_ = std::move(opening.db);
  }
  if (keeperDb_->Checkpoint() != SQLITE_OK) return "cannot flush the preferences: " + keeperDb_->Message();
  const int code = keeperDb_->BackUp();
  const std::lock_guard lock(keeperBackUp_.mutex);
  keeperBackUp_.fresh = true;
  keeperBackUp_.code = code;
  keeperBackUp_.systemError = keeperDb_->SystemError();
  keeperBackUp_.message = keeperDb_->Message();
  return {};
}

void PreferenceStore::FinishKeeping() {
  if (keeper_) keeper_->Finish();
  LogKeeperProblems();
}

void PreferenceStore::LogKeeperProblems() {
  if (!keeper_) return;
  if (const std::string problems = keeper_->TakeProblems(); !problems.empty()) Log::Error(problems);
  std::string syncProblem;
  {
    const std::lock_guard lock(logSync_.mutex);
    syncProblem = std::exchange(logSync_.problem, {});
  }
  if (!syncProblem.empty()) Log::Error(syncProblem);
  std::unique_lock lock(keeperBackUp_.mutex);
  if (!keeperBackUp_.fresh) return;
  keeperBackUp_.fresh = false;
  const int code = keeperBackUp_.code;
  const int systemError = keeperBackUp_.systemError;
  const std::string message = keeperBackUp_.message;
  lock.unlock();
  NoteBackUp(code, systemError, message);
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store)
    : store_(&store),
      undoMark_(store.undo_.size()),
      clearMark_(store.clearUnsaved_),
      exceptionsAtStart_(std::uncaught_exceptions()) {
  store_->Begin();
}

PreferenceStore::Transaction::~Transaction() {
  if (open_) store_->End(std::uncaught_exceptions() <= exceptionsAtStart_, undoMark_, clearMark_);
}

bool PreferenceStore::Transaction::Commit() {
  if (!open_) return true;
  open_ = false;
  return store_->End(true, undoMark_, clearMark_);
}

void PreferenceStore::Transaction::Rollback() {
  if (!open_) return;
  open_ = false;
  store_->End(false, undoMark_, clearMark_);
}

}  // namespace engine
