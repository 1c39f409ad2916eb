/*
 * Requests one named browser lock and runs the caller's callback when the page may go on to the
 * data. Take parks the callback in a static slot, the script asks for the lock, and the exported C
 * function empties the slot and runs it.
 */
#include "engine/platform/web/DataFolderLock.h"

#include <emscripten.h>

#include <utility>

#include "engine/base/Log.h"

namespace engine::web {
namespace {

std::function<void()>& WhenOwned() {
  static std::function<void()> owned;
  return owned;
}

// The lock is held until the page goes: its promise never settles.
// clang-format off
EM_JS(void, tavro_take_data_lock, (const char* message), {
  var text = UTF8ToString(message);
  var name = "tavro-player-data";
  function hold() {
    _tavro_data_lock_owned(1);
    return new Promise(function() {});
  }
  if (!navigator.locks) {
    _tavro_data_lock_owned(0);
    return;
  }
  navigator.locks.request(name, { ifAvailable: true }, function(lock) {
    if (lock) return hold();
    console.log("the game is open in another tab; waiting for it to close");
    if (Module["onGameOpenElsewhere"]) Module["onGameOpenElsewhere"](text);
    // Without ifAvailable this request queues until the holding page lets go, however long that
    // takes.
    navigator.locks.request(name, function() {
      if (Module["onGameTakenOver"]) Module["onGameTakenOver"]();
      return hold();
    });
  });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tavro_data_lock_owned(int locked) {
  if (!locked)
    Log::Warning("this browser has no Web Locks: another tab of the game may write the same data");
  else
    Log::Info("this page owns the player's data");
  // Emptied before the call, so a repeated report finds null and runs nothing.
  if (auto owned = std::exchange(WhenOwned(), nullptr)) owned();
}

void DataFolderLock::Take(const std::string& message, std::function<void()> owned) {
  // Stored first: without Web Locks the script reports back before tavro_take_data_lock returns.
  WhenOwned() = std::move(owned);
  tavro_take_data_lock(message.c_str());
}

}  // namespace engine::web
