/*
 * Sends each message to the installed sink, or to stderr when there is none. LogCapture works by
 * swapping in its own sink and putting the previous one back.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {
namespace {
// A local static is built on first use, so logging also works during static initialisation.
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  std::string line(message);
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  std::fprintf(stderr, "tavro: %s%s\n", Prefix(level), line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay in place while installed.
  previous_ = Log::SetSink([this](LogLevel level, const std::string& line) { lines_.push_back(Prefix(level) + line); });
}

// Nested captures must end in reverse order for the right sink to return.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
