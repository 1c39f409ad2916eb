/*
 * Drives the clock through hand-set sources, so no test waits for real time or needs a network.
 * The fixture's fields stand for the device clock, the monotonic clock and the latest server date,
 * and the clock under test reads them through lambdas each time it is asked. A derived fixture
 * adds a remembered server time and counts how often it is written. The last tests cover the date
 * parser alone, with accepted and rejected texts.
 */
#include "engine/services/TrustedClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using SystemClock = TrustedClock::SystemClock;
using SteadyClock = TrustedClock::SteadyClock;

// The date is counted in days since the epoch in UTC, so the time zone of the machine has no
// effect on the expected values.
SystemClock::time_point Utc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  const std::chrono::sys_days date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
  return SystemClock::time_point(date + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                                 std::chrono::seconds(second));
}

// Clocks the test moves by hand: the device's (which the player may set anywhere), the monotonic
// one and the latest server date.
class TrustedClockTest : public ::testing::Test {
 protected:
  // The lambdas read fields declared below this one, which are not yet initialized while the clock
  // is being constructed. A source must therefore not be called before the fixture is complete.
  TrustedClock clock{TrustedClock::Sources{
      [this] { return device; },
      [this] { return monotonic; },
      [this] { return server; },
  }};
  SystemClock::time_point device = Utc(2024, 3, 7, 10, 0, 0);
  SteadyClock::time_point monotonic = SteadyClock::time_point(1000h);
  std::optional<HttpRequest::ServerDate> server;
};

TEST_F(TrustedClockTest, WithoutAServerDateItIsTheDeviceClock) {
  EXPECT_EQ(clock.Now(), device);
  device += 72h;
  EXPECT_EQ(clock.Now(), device);
}

TEST_F(TrustedClockTest, OnceAServerDateIsKnownTheDeviceClockNoLongerMatters) {
  // A server date is paired with the monotonic instant it belongs to; the time that has passed
  // since then is added to it.
  server = HttpRequest::ServerDate{"Thu, 07 Mar 2024 12:30:00 GMT", monotonic};
  EXPECT_EQ(clock.Now(), Utc(2024, 3, 7, 12, 30, 0));
  // 12:30:00 plus 90 minutes and 250 ms gives 14:00:00.250, whatever the device clock is set to.
  monotonic += 90min + 250ms;
  device += 72h;  // the player sets the device three days ahead
  EXPECT_EQ(clock.Now(), Utc(2024, 3, 7, 14, 0, 0) + 250ms);
  device -= 400h;
  EXPECT_EQ(clock.Now(), Utc(2024, 3, 7, 14, 0, 0) + 250ms);

  // A later response brings a newer date.
  server = HttpRequest::ServerDate{"Fri, 08 Mar 2024 09:00:00 GMT", monotonic};
  monotonic += 5s;
  EXPECT_EQ(clock.Now(), Utc(2024, 3, 8, 9, 0, 5));
}

TEST_F(TrustedClockTest, AServerDateThatIsNotAnHttpDateLeavesTheDeviceClockWithOneWarning) {
  server = HttpRequest::ServerDate{"tomorrow", monotonic};
  // Now is called twice on the same bad date, but the log may hold only one line.
  LogCapture log;
  EXPECT_EQ(clock.Now(), device);
  EXPECT_EQ(clock.Now(), device);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("\"tomorrow\" is not an HTTP date"));
}

// The clock with a memory of the latest server time, as the shared clock keeps it in the
// preference store.
class RememberingClockTest : public TrustedClockTest {
 protected:
  // Shares the device, monotonic and server fields with the inherited clock, and adds the two
  // sources that one leaves out: reading the remembered time and storing a new one.
  TrustedClock remembering{TrustedClock::Sources{
      [this] { return device; },
      [this] { return monotonic; },
      [this] { return server; },
      [this] { return remembered; },
      [this](SystemClock::time_point time) {
        remembered = time;
        ++writes;
      },
  }};
  std::optional<SystemClock::time_point> remembered;
  int writes = 0;
};

TEST_F(RememberingClockTest, AServerTimeHeardIsRememberedAtMostOnceASecond) {
  EXPECT_EQ(remembering.Read().source, TrustedClock::Source::Device);
  EXPECT_EQ(writes, 0);
  server = HttpRequest::ServerDate{"Thu, 07 Mar 2024 12:30:00 GMT", monotonic};
  const TrustedClock::Reading reading = remembering.Read();
  EXPECT_EQ(reading.source, TrustedClock::Source::Server);
  EXPECT_EQ(reading.time, Utc(2024, 3, 7, 12, 30, 0));
  EXPECT_EQ(remembered, Utc(2024, 3, 7, 12, 30, 0));
  // Only 400 ms have passed since the first write, so this reading is not stored.
  monotonic += 400ms;
  remembering.Read();
  EXPECT_EQ(writes, 1);
  // Now 400 + 700 = 1100 ms have passed since the first write, so a second one is due, and it
  // stores 12:30:01.100.
  monotonic += 700ms;
  remembering.Read();
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(remembered, Utc(2024, 3, 7, 12, 30, 1) + 100ms);
}

TEST_F(RememberingClockTest, BeforeTheServerIsHeardTheDeviceClockNeverGoesBelowTheRememberedTime) {
  // The later of the two times wins: 9 March is remembered while the device says 7 March, so the
  // remembered time is returned. Once the device reaches 10 March it is ahead and is used again.
  remembered = Utc(2024, 3, 9, 8, 0, 0);  // heard in an earlier run
  device = Utc(2024, 3, 7, 10, 0, 0);     // the player set the clock back since
  TrustedClock::Reading reading = remembering.Read();
  EXPECT_EQ(reading.time, *remembered);
  EXPECT_EQ(reading.source, TrustedClock::Source::Remembered);
  device = Utc(2024, 3, 10, 10, 0, 0);
  reading = remembering.Read();
  EXPECT_EQ(reading.time, device);
  EXPECT_EQ(reading.source, TrustedClock::Source::Device);
  EXPECT_EQ(writes, 0) << "only a server time is remembered";
  EXPECT_STREQ(TrustedClock::SourceName(TrustedClock::Source::Remembered), "the latest server time remembered");
}

TEST(TrustedClockParseTest, ReadsTheThreeFormsOfAnHttpDate) {
  const auto expected = Utc(1994, 11, 6, 8, 49, 37);
  EXPECT_EQ(TrustedClock::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), expected);
  EXPECT_EQ(TrustedClock::ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), expected);
  // This form pads a one-digit day with a second space and names no time zone, yet it is read as
  // UTC like the others.
  EXPECT_EQ(TrustedClock::ParseHttpDate("Sun Nov  6 08:49:37 1994"), expected);
  EXPECT_EQ(TrustedClock::ParseHttpDate("Thu, 29 Feb 2024 23:59:59 GMT"), Utc(2024, 2, 29, 23, 59, 59));
  // The year has two digits here, so the century has to be chosen: 24 becomes 2024, while 94 above
  // becomes 1994.
  EXPECT_EQ(TrustedClock::ParseHttpDate("Monday, 01-Jan-24 00:00:00 GMT"), Utc(2024, 1, 1, 0, 0, 0));
  // The far ends that the clock still holds.
  EXPECT_EQ(TrustedClock::ParseHttpDate("Sat, 01 Jan 1678 00:00:00 GMT"), Utc(1678, 1, 1, 0, 0, 0));
  EXPECT_EQ(TrustedClock::ParseHttpDate("Sat, 31 Dec 2260 23:59:59 GMT"), Utc(2260, 12, 31, 23, 59, 59));
}

// Covers texts with a wrong layout as well as well-formed ones whose values cannot exist, such as
// 31 November, 29 February 2023 or hour 24. Where the system clock counts 64-bit nanoseconds it
// reaches about 292 years either side of 1970, so the year 2300 would overflow and has to be
// refused before the conversion.
TEST(TrustedClockParseTest, RejectsEverythingElse) {
  for (const char* text :
       {"", "tomorrow", "Sun, 06 Nov 1994 08:49:37", "Sun, 06 Nov 1994 08:49:37 UTC",
        "Sun, 06 Nov 1994 08:49:37 GMT trailing", "Sun, 6 Nov 1994 08:49:37 GMT", "Sun, 31 Nov 1994 08:49:37 GMT",
        "Fri, 29 Feb 2023 08:49:37 GMT", "Sun, 06 Nov 1994 24:00:00 GMT", "Sun, 06 Nov 1994 08:60:00 GMT",
        "Sun, 06 Xyz 1994 08:49:37 GMT", "Sun Nov  6 08:49:37 94", "1994-11-06T08:49:37Z",
        // outside the centuries that the clock can hold
        "Fri, 31 Dec 9999 23:59:59 GMT", "Sat, 01 Jan 0000 00:00:00 GMT", "Mon, 01 Jan 1600 00:00:00 GMT",
        "Fri Dec 31 23:59:59 2300"}) {
    // The text is streamed so that a failure names the entry of the loop it belongs to.
    EXPECT_EQ(TrustedClock::ParseHttpDate(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace engine
