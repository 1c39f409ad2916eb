#include "engine/services/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

struct State {
  bool initialized = false;
  std::vector<Analytics::DesignEvent> events;
  std::size_t written = 0;  // events[0, written) are in the file
  std::ofstream file;
  std::filesystem::path openPath;  // the file that `file` writes, or empty
  bool failureReported = false;
};

State& Current() {
  static State state;
  return state;
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
  return std::string(text, length) + fraction;
}

// A file whose last record was cut off (the game ended mid-write) does not end in a line break; the
// next record starts a line of its own rather than being glued to the broken one.
bool EndsInsideALine(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  return in && last != '\n';
}

// The file follows the data folder, which tests and the command line may point elsewhere.
std::ofstream* OpenFile() {
  State& state = Current();
  const auto path = Analytics::FilePath();
  if (state.file.is_open() && state.openPath == path) return &state.file;
  state.file.close();
  state.openPath.clear();
  if (Paths::EnsureDir(path.parent_path())) {
    const bool brokenLine = EndsInsideALine(path);
    state.file.open(path, std::ios::app | std::ios::binary);
    if (state.file.is_open() && brokenLine) state.file << '\n';
    if (state.file.is_open()) {
      state.openPath = path;
      return &state.file;
    }
  }
  if (!state.failureReported) {
    state.failureReported = true;
    Log::Warning("analytics: cannot write " + path.string() +
                 "; the events wait and are written with the next one that can be");
  }
  return nullptr;
}

// Writes every event the file does not hold yet. A write that fails (a full disk) closes the file,
// so that the next event opens it afresh and writes them all, as the preference store retries.
void WriteUnwritten() {
  State& state = Current();
  std::ofstream* file = OpenFile();
  if (!file) return;
  for (std::size_t i = state.written; i < state.events.size(); ++i) {
    const nlohmann::json line = {{"name", state.events[i].name}, {"time", state.events[i].time}};
    // Names come from the game's own constants; replacement keeps a stray byte from losing the line.
    *file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  }
  file->flush();
  if (*file) {
    if (state.failureReported) Log::Info("analytics: " + state.openPath.string() + " is written again");
    state.failureReported = false;
    state.written = state.events.size();
    return;
  }
  if (!state.failureReported) {
    state.failureReported = true;
    Log::Warning("analytics: cannot write " + state.openPath.string() +
                 "; the events wait and are written with the next one that can be");
  }
  state.file.close();
  state.openPath.clear();
}

}  // namespace

void Analytics::Initialize() {
  Current().initialized = true;
  OpenFile();
}

bool Analytics::IsInitialized() { return Current().initialized; }

void Analytics::RecordDesignEvent(std::string_view name) {
  Current().events.push_back({std::string(name), UtcNow()});
  WriteUnwritten();
}

const std::vector<Analytics::DesignEvent>& Analytics::Events() { return Current().events; }

std::filesystem::path Analytics::FilePath() { return Paths::DataDir() / "analytics.jsonl"; }

void Analytics::Reset() {
  State& state = Current();
  state.file.close();
  state = State{};
}

}  // namespace engine
