#pragma once
#include <filesystem>
#include <functional>

namespace engine::web {

// The player's data folder kept in the browser's own storage (IndexedDB, through emscripten's IDBFS)
// between visits. Whatever earlier visits stored is loaded before the game starts, and the folder is
// written back after every commit to an SQLite database in it (the preference store commits every
// write), so neither a reload nor a closed tab loses what was committed.
class PersistentFolder {
 public:
  // Mounts the folder and loads it, then calls ready. When the browser keeps no storage (a private
  // window may refuse it) that is logged and the game starts all the same, keeping its data for this
  // visit only.
  static void Open(const std::filesystem::path& folder, std::function<void()> ready);

  // Writes the folder back once the current task of the page has ended; requests that come while a
  // write is under way are merged into one more write after it.
  static void RequestSync();
  // Starts writing the folder back at once (the page is being hidden or closed, and a later task
  // may never run); done, unless null, is called once everything asked for so far is written.
  static void WriteNow(void (*done)());
};

}  // namespace engine::web
