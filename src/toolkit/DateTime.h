#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZintarEngine {

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

// A calendar date and time of day from 1 January of year 1 to the end of 31 December 9999
// (proleptic Gregorian calendar), counted in ticks of 100 ns, with a kind that says whether it is
// local, universal or unspecified. Comparisons and differences look at the ticks only.
class DateTime {
 public:
  using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

  // The smallest date-time: 1 January of year 1, 00:00:00.
  constexpr DateTime() = default;
  // Throws std::out_of_range when the components do not name an existing date and time.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  // nullopt when the components do not name an existing date and time.
  static std::optional<DateTime> FromComponents(int year, int month, int day, int hour, int minute, int second,
                                                DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws std::out_of_range outside the range.
  static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime MinValue() { return {}; }
  static DateTime MaxValue();
  // The instant as universal time (kind Utc) or in the system's time zone (kind Local).
  static DateTime FromSystemTime(std::chrono::system_clock::time_point time, DateTimeKind kind);
  // How far the system's time zone is ahead of universal time at an instant (+03:30 in Tehran).
  static std::chrono::minutes LocalUtcOffsetAt(std::chrono::sys_seconds instant);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // The instant this wall-clock reading names in a zone the given offset ahead of universal time.
  std::chrono::sys_seconds InstantAt(std::chrono::minutes utcOffset) const;
  // The instant it names in the system's time zone now; nullopt when the zone has no such reading.
  std::optional<std::chrono::sys_seconds> InstantInLocalZone() const;

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  // Throw std::out_of_range when the result leaves the range.
  DateTime operator+(Duration duration) const;
  DateTime operator-(Duration duration) const;
  Duration operator-(const DateTime& other) const { return Duration(ticks_ - other.ticks_); }

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

  // Culture-stable text to the second, "2024-03-07 14:05:09"; the kind is not written.
  std::string ToString() const;
  // Reads exactly the form ToString writes; nullopt for anything else.
  static std::optional<DateTime> TryParse(std::string_view text, DateTimeKind kind = DateTimeKind::Unspecified);

 private:
  struct Date {
    int year, month, day;
  };
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
  Date CalendarDate() const;
  std::int64_t TimeOfDayTicks() const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace ZintarEngine
