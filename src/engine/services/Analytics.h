#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The local analytics service: every design event becomes one JSON line {"name": …, "time": …} (time in
// UTC, ISO 8601) appended to analytics.jsonl in the player's data folder, and is kept in memory for
// the run. Delivery is best effort: a file that cannot be written (a full disk) is logged once and
// changes nothing in the game; its events wait and go into the file, in order, with the next event
// once it takes them again.
class Analytics {
 public:
  struct DesignEvent {
    std::string name;
    std::string time;
  };

  // Opens the event file (once per data folder); events before it are still kept and written.
  static void Initialize();
  static bool IsInitialized();
  static void RecordDesignEvent(std::string_view name);
  // The events of this run, oldest first.
  static const std::vector<DesignEvent>& Events();
  static std::filesystem::path FilePath();
  // Forgets the events and closes the file (tests).
  static void Reset();
};

}  // namespace engine
