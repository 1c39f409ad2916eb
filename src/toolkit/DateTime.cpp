/*
 * Converts between a count of 100 ns ticks since 1 January of year 1 and calendar fields, system
 * clock times and text. Components and parsed text pass through FromComponents, which turns a
 * valid date into a day number; CalendarDate is its inverse, and the field getters and ToString
 * read from it. The private constructor checks nothing, so each path to it has to keep the ticks
 * between 0 and kMaxTicks, and the arithmetic here relies on that. Conversions to and from the
 * local zone go through the C library.
 */
#include "toolkit/DateTime.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace ZintarEngine {
namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;
constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;
constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;
// 400 years of 365 days plus 97 leap days; a century that does not end in a leap year has 24, and
// four years have one.
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;
constexpr std::int64_t kDaysPerYear = 365;
constexpr std::int64_t kDaysTo10000 = 3652059;
// Day 3652059 would be 1 January 10000, so one tick less is the last tick of 9999.
constexpr std::int64_t kMaxTicks = kDaysTo10000 * kTicksPerDay - 1;
constexpr std::int64_t kUnixEpochTicks = 719162 * kTicksPerDay;

// Entry m - 1 counts the days before month m and entry m the days through it. The thirteenth entry
// gives December a length and ends the month search in CalendarDate.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

const std::array<int, 13>& DaysToMonth(bool leap) { return leap ? kDaysToMonth366 : kDaysToMonth365; }

[[noreturn]] void OutOfRange(const std::string& what) { throw std::out_of_range(what); }
}  // namespace

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The length is the difference of two running totals: February of a leap year is 60 - 31 = 29. The
// year itself is not range-checked.
int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) OutOfRange("month " + std::to_string(month) + " is not 1 to 12");
  const auto& days = DaysToMonth(IsLeapYear(year));
  return days[static_cast<std::size_t>(month)] - days[static_cast<std::size_t>(month - 1)];
}

std::optional<DateTime> DateTime::FromComponents(int year, int month, int day, int hour, int minute, int second,
                                                 DateTimeKind kind) {
  // The month is tested before DaysInMonth is called, since that throws for a bad month while this
  // function must return nullopt.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  const std::int64_t y = year - 1;
  // Whole years before this one, their leap days, then the days before the month and day. For 1
  // January 1970, y is 1969: 718685 + 492 - 19 + 4 + 0 + 1 - 1 = 719162, the day count in
  // kUnixEpochTicks.
  const std::int64_t days = y * kDaysPerYear + y / 4 - y / 100 + y / 400 +
                            DaysToMonth(IsLeapYear(year))[static_cast<std::size_t>(month - 1)] + day - 1;
  return DateTime(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond,
                  kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  const auto made = FromComponents(year, month, day, hour, minute, second, kind);
  if (!made)
    OutOfRange("no date-time " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + " " +
               std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second));
  *this = *made;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks) OutOfRange("ticks " + std::to_string(ticks) + " are outside the date-time range");
  return DateTime(ticks, kind);
}

DateTime DateTime::MaxValue() { return DateTime(kMaxTicks, DateTimeKind::Unspecified); }

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point time, DateTimeKind kind) {
  // Floor, not truncation, so times before 1970 also round to the earlier tick: -150 ns becomes
  // tick -2, not -1.
  const auto sinceEpoch = std::chrono::floor<Duration>(time.time_since_epoch());
  // Unspecified takes this path too and gets the universal reading.
  if (kind != DateTimeKind::Local) return FromTicks(kUnixEpochTicks + sinceEpoch.count(), kind);

  // time_t carries whole seconds here, so the fraction is split off and added back at the end.
  // Flooring keeps it from being negative: -0.25 s becomes second -1 plus 0.75 s.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm local{};
  if (!localtime_r(&whole, &local)) OutOfRange("the time cannot be shown in the local zone");
  // A leap second reads as the second before it.
  const DateTime civil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec > 59 ? 59 : local.tm_sec, DateTimeKind::Local);
  return civil + (sinceEpoch - seconds);
}

std::chrono::minutes DateTime::LocalUtcOffsetAt(std::chrono::sys_seconds instant) {
  const std::time_t whole = static_cast<std::time_t>(instant.time_since_epoch().count());
  std::tm local{};
  // A failed conversion gives offset zero, which callers cannot tell from a zone on universal
  // time.
  if (!localtime_r(&whole, &local)) return std::chrono::minutes(0);
  return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}

std::chrono::sys_seconds DateTime::InstantAt(std::chrono::minutes utcOffset) const {
  // The fraction of a second is dropped downward, and the kind is not consulted. A reading of
  // 1970-01-01 03:30:00 with an offset of 210 minutes gives instant 0.
  const auto sinceEpoch = std::chrono::floor<std::chrono::seconds>(Duration(ticks_ - kUnixEpochTicks));
  return std::chrono::sys_seconds(sinceEpoch) - utcOffset;
}

std::optional<std::chrono::sys_seconds> DateTime::InstantInLocalZone() const {
  std::tm local{};
  // The C struct counts years from 1900 and months from 0. Ticks below a second have no place in
  // it and are lost.
  local.tm_year = Year() - 1900;
  local.tm_mon = Month() - 1;
  local.tm_mday = Day();
  local.tm_hour = Hour();
  local.tm_min = Minute();
  local.tm_sec = Second();
  local.tm_isdst = -1;  // the zone decides whether summer time held then
  // -1 is also the last second of 1969, which no reading of this game names.
  const std::time_t whole = std::mktime(&local);
  if (whole == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::sys_seconds(std::chrono::seconds(whole));
}

DateTime DateTime::operator+(Duration duration) const {
  const std::int64_t delta = duration.count();
  // Comparing against the room left avoids overflow: both bounds are computed from in-range ticks,
  // whereas ticks_ + delta could overflow before a check on the sum.
  if (delta > kMaxTicks - ticks_ || delta < -ticks_) OutOfRange("the sum leaves the date-time range");
  return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::operator-(Duration duration) const {
  const std::int64_t delta = duration.count();
  // The mirrored bounds are written out because negating delta to reuse operator+ would overflow
  // for the smallest 64-bit value.
  if (delta < ticks_ - kMaxTicks || delta > ticks_) OutOfRange("the difference leaves the date-time range");
  return DateTime(ticks_ - delta, kind_);
}

// Peels off 400-, 100-, 4- and 1-year blocks, leaving a zero-based day of the year. 31 December of
// year 4 is day 1460: 1460 / 365 gives 4, capped to 3, which leaves day 365 of year 4. Without the
// caps, the last day of such a block would land in the following year.
DateTime::Date DateTime::CalendarDate() const {
  std::int64_t days = ticks_ / kTicksPerDay;
  const std::int64_t periods400 = days / kDaysPer400Years;
  days -= periods400 * kDaysPer400Years;
  std::int64_t periods100 = days / kDaysPer100Years;
  if (periods100 == 4) periods100 = 3;  // 31 December of a year divisible by 400
  days -= periods100 * kDaysPer100Years;
  const std::int64_t periods4 = days / kDaysPer4Years;
  days -= periods4 * kDaysPer4Years;
  std::int64_t years = days / kDaysPerYear;
  if (years == 4) years = 3;  // 31 December of a leap year
  days -= years * kDaysPerYear;

  const int year = static_cast<int>(periods400 * 400 + periods100 * 100 + periods4 * 4 + years + 1);
  const auto& daysToMonth = DaysToMonth(IsLeapYear(year));
  // The remaining days are fewer than the year's length, the table's last entry, so the search
  // stops by month 12. Day 59 is 1 March in a common year and 29 February in a leap year.
  int month = 1;
  while (days >= daysToMonth[static_cast<std::size_t>(month)]) ++month;
  return {year, month, static_cast<int>(days - daysToMonth[static_cast<std::size_t>(month - 1)]) + 1};
}

std::int64_t DateTime::TimeOfDayTicks() const { return ticks_ % kTicksPerDay; }

// Year, Month and Day each repeat the full split, so code needing several fields does better with
// one CalendarDate call, as in ToString.
int DateTime::Year() const { return CalendarDate().year; }
int DateTime::Month() const { return CalendarDate().month; }
int DateTime::Day() const { return CalendarDate().day; }
int DateTime::Hour() const { return static_cast<int>(TimeOfDayTicks() / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDayTicks() / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDayTicks() / kTicksPerSecond % 60); }

std::string DateTime::ToString() const {
  const Date date = CalendarDate();
  // The text takes 19 characters and a terminator, as the year has at most four digits. Zero
  // padding gives year 5 as 0005, the width TryParse demands.
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, Hour(), Minute(),
                Second());
  return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeKind kind) {
  static constexpr std::string_view kPattern = "0000-00-00 00:00:00";
  if (text.size() != kPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digitWanted = kPattern[i] == '0';
    const bool isDigit = text[i] >= '0' && text[i] <= '9';
    // Rejects a digit where a separator belongs, the reverse, and a wrong separator such as a
    // slash.
    if (digitWanted != isDigit || (!digitWanted && text[i] != kPattern[i])) return std::nullopt;
  }
  // The loop above has proved these positions to be digits, and four at most cannot overflow an
  // int.
  const auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  // Shape alone is not enough: 2023-02-29 00:00:00 fits the pattern but comes back as nullopt from
  // here.
  return FromComponents(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2), kind);
}

}  // namespace ZintarEngine
