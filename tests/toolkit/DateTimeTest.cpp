/*
 * Pins down a calendar type that stores time as a count of ticks since the start of year 1. The
 * tests go from components to ticks and back, then through arithmetic, text and the system clock.
 * Input outside the calendar is refused in two ways: by an empty optional from the factory and
 * parsing calls, and by an exception from constructors and arithmetic.
 */
#include "toolkit/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace ZintarEngine {
namespace {
using namespace std::chrono_literals;

TEST(DateTimeTest, CountsTicksFromTheFirstDayOfYearOne) {
  struct Case {
    DateTime time;
    std::int64_t ticks;
  };
  // A day is 864,000,000,000 ticks, so one tick is 100 nanoseconds. The start of 1970 is 719,162
  // days in, which times the ticks of a day gives 621,355,968,000,000,000.
  const Case cases[] = {
      {DateTime(1, 1, 1), 0},
      {DateTime(1, 1, 2), 864'000'000'000},
      {DateTime(1970, 1, 1), 621'355'968'000'000'000},
      {DateTime(2000, 1, 1), 630'822'816'000'000'000},
      {DateTime(2024, 2, 29, 12, 0, 0), 638'448'048'000'000'000},
      {DateTime(9999, 12, 31, 23, 59, 59), 3'155'378'975'990'000'000},
  };
  for (const auto& c : cases) EXPECT_EQ(c.time.Ticks(), c.ticks) << c.time.ToString();
  EXPECT_EQ(DateTime().Ticks(), 0);
  // The maximum is 9,999,999 ticks after 23:59:59 of the last day, one tick short of year 10000.
  EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);
}

TEST(DateTimeTest, EveryDayOfSeveralCenturiesReadsBackItsComponents) {
  // The years cover both ends of the range and the leap rules: 4 and 2024 are leap years, 100 and
  // 1900 are not, 400 and 2000 are again.
  for (const int year : {1, 4, 100, 399, 400, 1900, 2000, 2023, 2024, 9999}) {
    // Starts over for each year, because the listed years do not follow one another and only days
    // within a year are exactly one day apart.
    std::int64_t previous = -1;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
        const DateTime time(year, month, day, 23, 58, 57);
        ASSERT_EQ(time.Year(), year);
        ASSERT_EQ(time.Month(), month);
        ASSERT_EQ(time.Day(), day);
        ASSERT_EQ(time.Hour(), 23);
        ASSERT_EQ(time.Minute(), 58);
        ASSERT_EQ(time.Second(), 57);
        if (previous >= 0) {
          ASSERT_EQ(time.Ticks() - previous, 864'000'000'000) << year << "-" << month << "-" << day;
        }
        previous = time.Ticks();
      }
    }
  }
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
}

TEST(DateTimeTest, ComponentsThatNameNoDateTimeAreRejected) {
  struct Case {
    int year, month, day, hour, minute, second;
  };
  // Each row breaks a single component and keeps the others valid, so a rejection can be traced to
  // that component.
  const Case cases[] = {{0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                        {2023, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
                        {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_FALSE(DateTime::FromComponents(c.year, c.month, c.day, c.hour, c.minute, c.second).has_value()) << c.year;
    EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), std::out_of_range);
  }
}

TEST(DateTimeTest, AddsAndSubtractsElapsedTimeWithinTheRange) {
  const DateTime last(2024, 2, 28, 1, 0, 0, DateTimeKind::Local);
  const DateTime later = last + 24h;
  // Equality compares the moment and not the kind: the same default kind is compared equal to a
  // Utc value and to a Local one in the system time test.
  EXPECT_EQ(later, DateTime(2024, 2, 29, 1, 0, 0));
  EXPECT_EQ(later.Kind(), DateTimeKind::Local);
  EXPECT_EQ(later - last, DateTime::Duration(24h));
  // Going 24 hours forward and 25 back from 01:00 on the 28th ends at midnight of that same day,
  // crossing the leap day both ways.
  EXPECT_EQ(later - 25h, DateTime(2024, 2, 28));
  EXPECT_LT(last, later);
  EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59) + 1s, DateTime(2024, 1, 1));

  // A duration of 1 is a single tick, so these steps leave the range by the smallest possible
  // amount.
  EXPECT_THROW(DateTime::MaxValue() + DateTime::Duration(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue() - DateTime::Duration(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue() + DateTime::Duration(-1), std::out_of_range);
  EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
}

TEST(DateTimeTest, TextReadsBackToTheSecond) {
  const DateTime times[] = {DateTime(), DateTime(2024, 3, 7, 14, 5, 9), DateTime(9999, 12, 31, 23, 59, 59)};
  for (const auto& time : times) EXPECT_EQ(DateTime::TryParse(time.ToString()), time) << time.ToString();
  EXPECT_EQ(DateTime(2024, 3, 7, 14, 5, 9).ToString(), "2024-03-07 14:05:09");
  EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
  // The text carries no kind, so the caller has to supply it when parsing.
  EXPECT_EQ(DateTime::TryParse("2024-03-07 14:05:09", DateTimeKind::Local)->Kind(), DateTimeKind::Local);

  // The format is strict: two-digit fields, a space between date and time, a real date, hours up
  // to 23, and nothing before or after. The sign in the last text keeps the length right but is
  // still refused.
  for (const char* text : {"", "2024-3-07 14:05:09", "2024-03-07T14:05:09", "2024-02-30 00:00:00",
                           "2024-03-07 14:05:09 ", "2024-03-07 24:00:00", "+024-03-07 14:05:09"})
    EXPECT_EQ(DateTime::TryParse(text), std::nullopt) << text;
}

TEST(DateTimeTest, SystemTimeBecomesUniversalOrLocalTime) {
  const auto epoch = std::chrono::system_clock::time_point{};
  // The extra half second shows that the conversion keeps fractions of a second.
  const DateTime universal = DateTime::FromSystemTime(epoch + 1500ms, DateTimeKind::Utc);
  EXPECT_EQ(universal, DateTime(1970, 1, 1, 0, 0, 1) + 500ms);
  EXPECT_EQ(universal.Kind(), DateTimeKind::Utc);

  // Tehran standard time, 3:30 ahead of universal time (POSIX writes the offset with the other sign).
  const char* previous = std::getenv("TZ");
  // The value is copied before setenv, which may invalidate the pointer that getenv returned.
  // Afterwards that pointer only tells whether the variable was set at all.
  const std::string saved = previous ? previous : "";
  setenv("TZ", "IRST-03:30", 1);
  tzset();
  const DateTime local = DateTime::FromSystemTime(epoch + 1500ms, DateTimeKind::Local);
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // TZ belongs to the whole process, so it is restored and read again before the results are
  // checked.
  tzset();
  EXPECT_EQ(local, DateTime(1970, 1, 1, 3, 30, 1) + 500ms);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
}

}  // namespace
}  // namespace ZintarEngine
