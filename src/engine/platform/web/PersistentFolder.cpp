#include "engine/platform/web/PersistentFolder.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine::web {
namespace {

struct SyncState {
  std::function<void()> ready;
  bool scheduled = false;  // a write will start after the current task
  bool running = false;
  bool again = false;                   // a commit came while a write was running
  std::vector<void (*)()> whenWritten;  // called once no write is pending any more
};
SyncState& State() {
  static SyncState state;
  return state;
}

// The commit hook runs just before a commit ends, inside SQLite: the write is only started after the
// current task, when the commit is complete.
int OnCommit(void*) {
  PersistentFolder::RequestSync();
  return 0;  // the commit goes ahead
}

// Every database opened from now on reports its commits.
int WatchCommits(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_commit_hook(db, &OnCommit, nullptr);
  return SQLITE_OK;
}

// JavaScript, which the formatter would lay out as C++.
// clang-format off
EM_JS(void, tavro_mount_persistent_folder, (const char* path), {
  var folder = UTF8ToString(path);
  try {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    console.error("IDBFS mount:", error);
    _tavro_persistent_folder_loaded(0);
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) console.error("syncfs:", error);
    _tavro_persistent_folder_loaded(error ? 0 : 1);
  });
  // What is not a commit yet (the analytics log) is written at once when the page is hidden or
  // closed: a later task may never run.
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState == "hidden") _tavro_persistent_folder_write_now();
  });
  window.addEventListener("pagehide", function() { _tavro_persistent_folder_write_now(); });
  // Without it the browser may clear the storage when the device runs short of space.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(granted) {
      console.log(granted ? "the player's data is kept in persistent storage"
                          : "the browser keeps the player's data as ordinary, evictable storage");
    });
  }
});

EM_JS(void, tavro_write_persistent_folder, (), {
  FS.syncfs(false, function(error) {
    if (error) console.error("syncfs:", error);
    _tavro_persistent_folder_synced(error ? 0 : 1);
  });
});
// clang-format on

void StartSync(void*) {
  SyncState& state = State();
  state.scheduled = false;
  if (state.running) {
    state.again = true;
    return;
  }
  state.running = true;
  tavro_write_persistent_folder();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tavro_persistent_folder_loaded(int ok) {
  if (!ok) Log::Error("the browser keeps no storage for this page: the player's progress lasts for this visit only");
  if (auto ready = std::exchange(State().ready, nullptr)) ready();
}

EMSCRIPTEN_KEEPALIVE void tavro_persistent_folder_synced(int ok) {
  SyncState& state = State();
  state.running = false;
  if (!ok) Log::Error("cannot write the player's data to the browser's storage; the next commit tries again");
  if (state.again) {
    state.again = false;
    StartSync(nullptr);
    return;
  }
  if (state.scheduled) return;
  for (void (*done)() : std::exchange(state.whenWritten, {})) done();
}

}  // extern "C"

void PersistentFolder::Open(const std::filesystem::path& folder, std::function<void()> ready) {
  State().ready = std::move(ready);
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(&WatchCommits));
  tavro_mount_persistent_folder(folder.string().c_str());
}

extern "C" EMSCRIPTEN_KEEPALIVE void tavro_persistent_folder_write_now() { PersistentFolder::WriteNow(nullptr); }

void PersistentFolder::WriteNow(void (*done)()) {
  SyncState& state = State();
  if (done) state.whenWritten.push_back(done);
  StartSync(nullptr);
}

void PersistentFolder::RequestSync() {
  SyncState& state = State();
  if (state.running) {
    state.again = true;
  } else if (!state.scheduled) {
    state.scheduled = true;
    emscripten_async_call(&StartSync, nullptr, 0);
  }
}

}  // namespace engine::web
