#pragma once
#include <functional>
#include <string>

namespace engine::web {

// One writer of the player's data among the tabs and windows of the game: the browser's Web Locks,
// held for as long as the page lives. A page that finds the lock taken tells the player so and
// waits; when the other page closes, the lock passes to it, and only then is the data read.
class DataFolderLock {
 public:
  // Calls owned once this page holds the lock. While another page holds it, the loading screen
  // shows message (UTF-8, one line per '\n').
  static void Take(const std::string& message, std::function<void()> owned);
};

}  // namespace engine::web
