/*
 * Passes each message to one process-wide sink, or to stderr while that sink is empty. Write does
 * not call Plain, so callers escape outside text themselves. LogCapture installs itself as the
 * sink and puts the previous one back when destroyed, so nested captures must end in reverse
 * order.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {
namespace {
// Made on first use, so logging from another file's static initialiser finds it constructed.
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

bool ShowsAsEscape(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// The length of the well-formed UTF-8 sequence at the start of text and its code point; 0 when
// it is not one.
std::size_t DecodeUtf8(std::string_view text, char32_t& c) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead < 0x80)
    length = 1;
  else if (lead >= 0xC2 && lead < 0xE0)
    length = 2;
  else if (lead >= 0xE0 && lead < 0xF0)
    length = 3;
  else if (lead >= 0xF0 && lead < 0xF5)
    length = 4;
  if (length == 0 || length > text.size()) return 0;
  // The mask keeps the lead byte's payload bits: for E2 80 AE, E2 & 0F gives 2, and the loop makes
  // it 0x80, then 0x202E.
  c = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = c << 6 | (next & 0x3Fu);
  }
  // Indexed by length: E0 80 80 decodes to 0, below 0x800, so this overlong form is refused.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}
}  // namespace

std::string Log::Plain(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  char escape[16];
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, c);
    // Drops only one byte, so a valid character right after a bad byte is still kept.
    if (length == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(text[0])));
      plain += escape;
      text.remove_prefix(1);
      continue;
    }
    if (!ShowsAsEscape(c)) {
      plain.append(text.substr(0, length));
    } else {
      std::snprintf(escape, sizeof escape, c < 0x80 ? "\\x%02x" : "\\u{%04x}", static_cast<unsigned>(c));
      plain += escape;
    }
    text.remove_prefix(length);
  }
  return plain;
}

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
  // The sink holds this, so the capture must stay in place until its destructor removes it.
  previous_ = Log::SetSink([this](LogLevel level, const std::string& line) { lines_.push_back(Prefix(level) + line); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
