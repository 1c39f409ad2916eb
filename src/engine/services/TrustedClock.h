#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

// The current time as the player cannot move it by changing the device clock: once a reply of the
// configuration server has been believed in this run, its date plus the monotonic time elapsed since
// it arrived; before that, the device clock. Either way it never goes back: every reading is at
// least the latest time seen, from either clock, in this run or remembered from an earlier one, so
// a clock moved forward and back again cannot make a period pass twice.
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

  // Where the time comes from; the system's sources read the real clocks and remember the latest
  // time in the preference store. Either memory function may be empty.
  struct Sources {
    std::function<SystemClock::time_point()> deviceNow;
    std::function<SteadyClock::time_point()> monotonicNow;
    std::function<std::optional<SystemClock::time_point>()> rememberedTime = {};
    std::function<void(SystemClock::time_point)> rememberTime = {};
  };

  // The preference key of the latest time remembered: seconds since 1970 (UTC). It held only server
  // times once; those still read.
  static constexpr const char* RememberedKEY = "TrustedClock_LatestServerTime";

  explicit TrustedClock(Sources sources);

  // The clock of the process: one registered through Provider<TrustedClock> (a test's, on clocks it
  // moves by hand), else one over SystemSources().
  static TrustedClock& Shared();
  static Sources SystemSources();

  SystemClock::time_point Now() const { return Read().time; }
  Reading Read() const;
  // "the server's clock", "the device clock", "the latest time remembered"
  static const char* SourceName(Source source);

  // The Date of a successful reply of the configuration server itself. It is believed unless it is
  // not an HTTP date or lies more than the largest lead ahead of both the device clock and the
  // latest time seen (a server clock gone wrong would lock or pay the daily reward); then it is
  // logged and forgotten. True when believed.
  bool HearServer(const HttpRequest::ServerDate& date);
  void LimitServerLead(std::chrono::hours lead) { largestLead_ = lead; }

  // An HTTP date in any of the three forms a server may send: "Sun, 06 Nov 1994 08:49:37 GMT",
  // "Sunday, 06-Nov-94 08:49:37 GMT" or "Sun Nov  6 08:49:37 1994"; nullopt for anything else.
  static std::optional<SystemClock::time_point> ParseHttpDate(std::string_view text);

 private:
  // A time known at a monotonic instant; it goes on with the monotonic clock.
  struct Anchor {
    SystemClock::time_point time;
    SteadyClock::time_point at;
    SystemClock::time_point At(SteadyClock::time_point now) const {
      return time + std::chrono::duration_cast<SystemClock::duration>(now - at);
    }
  };

  // The latest time seen: this run's latest reading gone on since, or the one remembered.
  SystemClock::time_point Floor(SteadyClock::time_point now) const;
  SystemClock::time_point Remembered() const;

  Sources sources_;
  std::chrono::hours largestLead_{24};
  std::optional<Anchor> server_;
  mutable std::optional<Anchor> latest_;
};

}  // namespace engine
