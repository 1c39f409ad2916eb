#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The system's own messages go to stderr. Tests install a capture sink to read them back.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Text from outside (a server's fields) made safe for one log line: control characters, line
  // separators and bidirectional embeddings, overrides and isolates, and bytes that are not UTF-8
  // are written as escapes (\x1b, \u{202e}), so the text can neither start a line of its own nor
  // turn the rest of the line around. Everything else, Persian letters and joiners too, stays.
  static std::string Plain(std::string_view text);

  // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
};

// Collects every log line while it lives (and keeps them off stderr).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace engine
