#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

// The current time as the player cannot move it by changing the device clock: once a response of
// the configuration server has carried a Date header, that date plus the monotonic time elapsed
// since it arrived; before that, the device clock.
class TrustedClock {
 public:
  using SystemClock = std::chrono::system_clock;
  using SteadyClock = std::chrono::steady_clock;

  // Where the time comes from; the shared clock reads the real clocks and the latest HTTP response.
  struct Sources {
    std::function<SystemClock::time_point()> deviceNow;
    std::function<SteadyClock::time_point()> monotonicNow;
    std::function<std::optional<HttpRequest::ServerDate>()> serverDate;
  };

  explicit TrustedClock(Sources sources);

  // The clock of the process.
  static TrustedClock& Shared();

  SystemClock::time_point Now() const;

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
