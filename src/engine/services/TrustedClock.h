#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

// The current time as the player cannot move it by changing the device clock: once a response of
// the configuration server has carried a Date header in this run, that date plus the monotonic
// time elapsed since it arrived; before that, the device clock, but never earlier than the latest
// server time remembered from an earlier reading (the player may have set the clock back since).
class TrustedClock {
 public:
  using SystemClock = std::chrono::system_clock;
  using SteadyClock = std::chrono::steady_clock;

  // Which clock gave a reading.
  enum class Source { Server, Device, Remembered };

  struct Reading {
    SystemClock::time_point time;
    Source source;
  };

  // Where the time comes from; the shared clock reads the real clocks and the latest HTTP response,
  // and remembers the latest server time in the preference store. Either memory function may be
  // empty.
  struct Sources {
    std::function<SystemClock::time_point()> deviceNow;
    std::function<SteadyClock::time_point()> monotonicNow;
    std::function<std::optional<HttpRequest::ServerDate>()> serverDate;
    std::function<std::optional<SystemClock::time_point>()> rememberedServerTime = {};
    std::function<void(SystemClock::time_point)> rememberServerTime = {};
  };

  // The preference key of the shared clock's remembered server time: seconds since 1970 (UTC).
  static constexpr const char* RememberedKEY = "TrustedClock_LatestServerTime";

  explicit TrustedClock(Sources sources);

  // The clock of the process.
  static TrustedClock& Shared();

  SystemClock::time_point Now() const { return Read().time; }
  Reading Read() const;
  // "the server's clock", "the device clock", "the latest server time remembered"
  static const char* SourceName(Source source);

  // An HTTP date in any of the three forms a server may send: "Sun, 06 Nov 1994 08:49:37 GMT",
  // "Sunday, 06-Nov-94 08:49:37 GMT" or "Sun Nov  6 08:49:37 1994"; nullopt for anything else.
  static std::optional<SystemClock::time_point> ParseHttpDate(std::string_view text);

 private:
  // The server date last seen, parsed once: a header arrives once a request, Now() is asked often.
  struct ParsedServerDate {
    HttpRequest::ServerDate source;
    std::optional<SystemClock::time_point> time;
  };

  const ParsedServerDate& Parse(const HttpRequest::ServerDate& date) const;

  Sources sources_;
  mutable std::optional<ParsedServerDate> lastParsed_;
};

}  // namespace engine
