/*
 * Gives a time that does not run backwards, from a server's date or the device clock. HearServer
 * parses a date, checks it against the device clock and the latest time seen, and keeps it as an
 * anchor that moves on with the monotonic clock. Read takes that anchor, or the device clock
 * without one, raises the result to the floor, and stores it as the next floor in latest_ and in
 * the preference store. All clocks and the memory are reached through Sources, so they can be
 * replaced.
 */
#include "engine/services/TrustedClock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Provider.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Reads an HTTP date from left to right; any step that does not match leaves it failed.
class DateCursor {
 public:
  explicit DateCursor(std::string_view text) : text_(text) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return position_ == text_.size(); }
  // The null character at the end is no digit, letter or space, so the loops below stop there.
  char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

  void Expect(char c) {
    if (ok_ && Peek() == c)
      ++position_;
    else
      ok_ = false;
  }
  // The position moves only past matched text, so it never exceeds the size and substr cannot
  // throw; a remainder that is too short simply does not match.
  void Expect(std::string_view word) {
    if (ok_ && text_.substr(position_, word.size()) == word)
      position_ += word.size();
    else
      ok_ = false;
  }
  void SkipSpaces() {
    while (Peek() == ' ') ++position_;
  }
  void SkipLetters() {
    while (std::isalpha(static_cast<unsigned char>(Peek()))) ++position_;
  }
  // Between minDigits and maxDigits decimal digits.
  int Number(std::size_t minDigits, std::size_t maxDigits) {
    int value = 0;
    std::size_t count = 0;
    // Stops at maxDigits and leaves further digits for the next step to reject: "19940" read as
    // four digits gives 1994, and the 0 left over fails the date.
    while (count < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
      value = value * 10 + (Peek() - '0');
      ++position_;
      ++count;
    }
    if (count < minDigits) ok_ = false;
    return value;
  }
  // A month as its three-letter English name; 1 to 12.
  unsigned Month() {
    static constexpr std::array<std::string_view, 12> names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (ok_ && text_.substr(position_, 3) == names[i]) {
        position_ += 3;
        return static_cast<unsigned>(i + 1);
      }
    }
    ok_ = false;
    return 0;
  }
  // Reads digits only; ranges are checked in ToTimePoint, so "24:00:00" passes here and is refused
  // there.
  void TimeOfDay(int& hour, int& minute, int& second) {
    hour = Number(2, 2);
    Expect(':');
    minute = Number(2, 2);
    Expect(':');
    second = Number(2, 2);
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

// Refuses days the calendar lacks, such as 30 February, before any arithmetic. 23:59:60 comes out
// as 00:00:00 of the next day.
std::optional<TrustedClock::SystemClock::time_point> ToTimePoint(int year, unsigned month, int day, int hour,
                                                                 int minute, int second) {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // A leap second (60) is within the grammar; it reads as the second after.
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  const std::chrono::sys_seconds time = std::chrono::sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
  // The clock's ticks span only some centuries (about 1678 to 2262 in nanoseconds); a date outside
  // them would wrap in the conversion. A year is kept free at the top for the time the clock then
  // adds on.
  using Clock = TrustedClock::SystemClock;
  // Both limits are rounded inwards to whole seconds, so a time equal to either still fits the
  // clock's ticks.
  const auto earliest = std::chrono::ceil<seconds>(Clock::time_point::min());
  const auto latest = std::chrono::floor<seconds>(Clock::time_point::max()) - std::chrono::days(366);
  if (time.time_since_epoch() < earliest.time_since_epoch() || time.time_since_epoch() > latest.time_since_epoch())
    return std::nullopt;
  return std::chrono::time_point_cast<Clock::duration>(time);
}

}  // namespace

TrustedClock::TrustedClock(Sources sources) : sources_(std::move(sources)) {}

TrustedClock::Sources TrustedClock::SystemSources() {
  return Sources{
      [] { return SystemClock::now(); },
      [] { return SteadyClock::now(); },
      []() -> std::optional<SystemClock::time_point> {
        const std::string text = PlayerPrefs::GetString(RememberedKEY);
        long long secondsSinceEpoch = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), secondsSinceEpoch);
        // The whole text has to be one number: "12x" stops early, and a number too large for the
        // type sets the error. Either counts as nothing remembered.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        // Outside the clock's centuries the conversion would wrap.
        const auto stored = seconds(secondsSinceEpoch);
        // The year left free at both ends makes room for the second that Read adds and the lead
        // that HearServer adds.
        if (stored < std::chrono::floor<seconds>(SystemClock::duration::min()) + std::chrono::days(366) ||
            stored > std::chrono::floor<seconds>(SystemClock::duration::max()) - std::chrono::days(366))
          return std::nullopt;
        return SystemClock::time_point(stored);
      },
      [](SystemClock::time_point time) {
        // The fraction is cut off: 10.9 seconds is stored as 10, so for times after 1970 the
        // stored value is not above the reading.
        const auto secondsSinceEpoch = std::chrono::duration_cast<seconds>(time.time_since_epoch()).count();
        PlayerPrefs::SetString(RememberedKEY, std::to_string(secondsSinceEpoch));
      },
  };
}

TrustedClock& TrustedClock::Shared() {
  // Asked on each call, so a clock registered later takes over from the one below.
  if (TrustedClock* chosen = Provider<TrustedClock>::Find()) return *chosen;
  static TrustedClock clock(SystemSources());
  return clock;
}

const char* TrustedClock::SourceName(Source source) {
  switch (source) {
    case Source::Server:
      return "the server's clock";
    case Source::Remembered:
      return "the latest time remembered";
    case Source::Device:
      break;
  }
  return "the device clock";
}

TrustedClock::SystemClock::time_point TrustedClock::Remembered() const {
  // The smallest time point when nothing is remembered: then no reading is below it.
  return (sources_.rememberedTime ? sources_.rememberedTime() : std::nullopt).value_or(SystemClock::time_point::min());
}

// The latest reading moves on with the monotonic clock. If it was 12:00 and the device clock is
// set back to 09:00 ten minutes later, the floor is 12:10.
TrustedClock::SystemClock::time_point TrustedClock::Floor(SteadyClock::time_point now) const {
  const SystemClock::time_point remembered = Remembered();
  return latest_ ? std::max(remembered, latest_->At(now)) : remembered;
}

// Const to callers, yet each reading moves latest_ and may write to the memory. The monotonic
// clock is read once, so the server's time and the floor are worked out for the same instant.
TrustedClock::Reading TrustedClock::Read() const {
  const SteadyClock::time_point monotonic = sources_.monotonicNow();
  const SystemClock::time_point floor = Floor(monotonic);
  Reading reading =
      server_ ? Reading{server_->At(monotonic), Source::Server} : Reading{sources_.deviceNow(), Source::Device};
  // The source becomes Remembered even when the floor comes from this run, and a device clock
  // slightly slower than the monotonic one is enough for that. A server date below the floor does
  // not pull the time back either: both move at the same pace, so the floor keeps winning for the
  // rest of the run.
  if (reading.time < floor) reading = {floor, Source::Remembered};
  latest_ = Anchor{reading.time, monotonic};
  // Remembered to the second: a write at most once a second, however often the time is read.
  const SystemClock::time_point remembered = Remembered();
  // With 10 seconds stored, a reading of 10.9 writes nothing and one of 11.0 writes 11.
  if (sources_.rememberTime &&
      (remembered == SystemClock::time_point::min() || reading.time >= remembered + seconds(1)))
    sources_.rememberTime(reading.time);
  return reading;
}

// A date that is refused leaves server_ as it was, so one believed earlier stays in use. A date
// that is behind is believed however far back it lies; the floor in Read deals with it.
bool TrustedClock::HearServer(const HttpRequest::ServerDate& date) {
  const std::optional<SystemClock::time_point> sent = ParseHttpDate(date.header);
  if (!sent) {
    Log::Warning("the server's Date header \"" + date.header + "\" is not an HTTP date; it is not believed");
    return false;
  }
  const SteadyClock::time_point monotonic = sources_.monotonicNow();
  // Anchored at the reply's arrival, not at this call: a date of 12:00:00 that arrived 3 seconds
  // ago now reads 12:00:03.
  const Anchor server{*sent, date.receivedAt};
  const SystemClock::time_point serverNow = server.At(monotonic);
  const SystemClock::time_point device = sources_.deviceNow();
  const SystemClock::time_point latest = Floor(monotonic);
  // With nothing seen yet, the device clock alone decides. Otherwise both have to be exceeded:
  // with a lead of 24 hours, a server 9 days ahead of a device clock set back but 22 hours ahead
  // of the latest time is believed.
  const bool aheadOfLatest = latest == SystemClock::time_point::min() || serverNow > latest + largestLead_;
  if (serverNow > device + largestLead_ && aheadOfLatest) {
    Log::Warning("the server's Date \"" + date.header + "\" lies more than " + std::to_string(largestLead_.count()) +
                 " hours ahead of the device clock and of the latest time remembered; it is not believed");
    return false;
  }
  server_ = server;
  return true;
}

// The steps run on after a mismatch and the cursor keeps the failure, so one check at the end is
// enough. A comma after the day name selects the first two forms, and a hyphen after the day tells
// them apart.
std::optional<TrustedClock::SystemClock::time_point> TrustedClock::ParseHttpDate(std::string_view text) {
  DateCursor cursor(text);
  cursor.SkipLetters();  // the day name, which the date itself already fixes
  int year = 0;
  unsigned month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (cursor.Peek() == ',') {
    cursor.Expect(',');
    cursor.Expect(' ');
    day = cursor.Number(2, 2);
    if (cursor.Peek() == '-') {  // "06-Nov-94 08:49:37 GMT"
      cursor.Expect('-');
      month = cursor.Month();
      cursor.Expect('-');
      const int shortYear = cursor.Number(2, 2);
      // 69 becomes 2069, 70 becomes 1970 and 94 becomes 1994.
      year = shortYear < 70 ? 2000 + shortYear : 1900 + shortYear;
    } else {  // "06 Nov 1994 08:49:37 GMT"
      cursor.Expect(' ');
      month = cursor.Month();
      cursor.Expect(' ');
      year = cursor.Number(4, 4);
    }
    cursor.Expect(' ');
    cursor.TimeOfDay(hour, minute, second);
    cursor.Expect(" GMT");
  } else {  // "Nov  6 08:49:37 1994"
    cursor.Expect(' ');
    month = cursor.Month();
    cursor.Expect(' ');
    // A day of one digit is padded with a second space: "Nov  6" has one to skip here, "Nov 16"
    // none.
    cursor.SkipSpaces();
    day = cursor.Number(1, 2);
    cursor.Expect(' ');
    cursor.TimeOfDay(hour, minute, second);
    cursor.Expect(' ');
    year = cursor.Number(4, 4);
  }
  // Text left after the date fails it too, so a longer string is not accepted for its beginning.
  if (!cursor.Ok() || !cursor.AtEnd()) return std::nullopt;
  return ToTimePoint(year, month, day, hour, minute, second);
}

}  // namespace engine
