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

// Clocks the test moves by hand: the device's (which the player may set anywhere) and the monotonic
// one; the configuration server's date is heard when the test says so.
class TrustedClockTest : public ::testing::Test {
 protected:
  TrustedClock clock{TrustedClock::Sources{
      [this] { return device; },
      [this] { return monotonic; },
  }};
  HttpRequest::ServerDate Reply(const char* date) const { return HttpRequest::ServerDate{date, monotonic}; }

  SystemClock::time_point device = Utc(2024, 3, 7, 10, 0, 0);
  SteadyClock::time_point monotonic = SteadyClock::time_point(1000h);
};

TEST_F(TrustedClockTest, WithoutAServerDateItIsTheDeviceClock) {
  EXPECT_EQ(clock.Now(), device);
  device += 72h;
  EXPECT_EQ(clock.Now(), device);
}

TEST_F(TrustedClockTest, OnceAServerDateIsBelievedTheDeviceClockNoLongerMatters) {
  ASSERT_TRUE(clock.HearServer(Reply("Thu, 07 Mar 2024 12:30:00 GMT")));
  EXPECT_EQ(clock.Now(), Utc(2024, 3, 7, 12, 30, 0));
  monotonic += 90min + 250ms;
  device += 72h;  // the player sets the device three days ahead
  EXPECT_EQ(clock.Now(), Utc(2024, 3, 7, 14, 0, 0) + 250ms);
  device -= 400h;
  EXPECT_EQ(clock.Now(), Utc(2024, 3, 7, 14, 0, 0) + 250ms);

  // A later reply brings a newer date.
  ASSERT_TRUE(clock.HearServer(Reply("Fri, 08 Mar 2024 09:00:00 GMT")));
  monotonic += 5s;
  EXPECT_EQ(clock.Now(), Utc(2024, 3, 8, 9, 0, 5));
}

TEST_F(TrustedClockTest, AServerDateThatIsNotAnHttpDateIsLoggedAndNotBelieved) {
  LogCapture log;
  EXPECT_FALSE(clock.HearServer(Reply("tomorrow")));
  EXPECT_TRUE(log.Contains("\"tomorrow\" is not an HTTP date"));
  EXPECT_EQ(clock.Read().source, TrustedClock::Source::Device);
  EXPECT_EQ(clock.Now(), device);
}

// The clock with a memory of the latest time, as the system's sources keep it in the preference
// store.
class RememberingClockTest : public TrustedClockTest {
 protected:
  TrustedClock remembering{TrustedClock::Sources{
      [this] { return device; },
      [this] { return monotonic; },
      [this] { return remembered; },
      [this](SystemClock::time_point time) {
        remembered = time;
        ++writes;
      },
  }};
  std::optional<SystemClock::time_point> remembered;
  int writes = 0;
};

TEST_F(RememberingClockTest, TheLatestTimeOfEitherClockIsRememberedAtMostOnceASecond) {
  EXPECT_EQ(remembering.Read().source, TrustedClock::Source::Device);
  EXPECT_EQ(remembered, device) << "the device's time is remembered too";
  ASSERT_TRUE(remembering.HearServer(Reply("Thu, 07 Mar 2024 12:30:00 GMT")));
  const TrustedClock::Reading reading = remembering.Read();
  EXPECT_EQ(reading.source, TrustedClock::Source::Server);
  EXPECT_EQ(reading.time, Utc(2024, 3, 7, 12, 30, 0));
  EXPECT_EQ(remembered, Utc(2024, 3, 7, 12, 30, 0));
  EXPECT_EQ(writes, 2);
  monotonic += 400ms;
  remembering.Read();
  EXPECT_EQ(writes, 2);
  monotonic += 700ms;
  remembering.Read();
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(remembered, Utc(2024, 3, 7, 12, 30, 1) + 100ms);
}

TEST_F(RememberingClockTest, TheClockNeverGoesBelowTheLatestTimeSeen) {
  remembered = Utc(2024, 3, 9, 8, 0, 0);  // seen in an earlier run
  device = Utc(2024, 3, 7, 10, 0, 0);     // the player set the clock back since
  TrustedClock::Reading reading = remembering.Read();
  EXPECT_EQ(reading.time, *remembered);
  EXPECT_EQ(reading.source, TrustedClock::Source::Remembered);
  device = Utc(2024, 3, 10, 10, 0, 0);
  reading = remembering.Read();
  EXPECT_EQ(reading.time, device);
  EXPECT_EQ(reading.source, TrustedClock::Source::Device);
  EXPECT_STREQ(TrustedClock::SourceName(TrustedClock::Source::Remembered), "the latest time remembered");

  // Forward a day and back again in this run: the clock goes on from the day ahead in real time,
  // so the day moved forward is not a second day.
  device += 24h;
  EXPECT_EQ(remembering.Now(), Utc(2024, 3, 11, 10, 0, 0));
  device -= 24h;
  monotonic += 2h;
  reading = remembering.Read();
  EXPECT_EQ(reading.time, Utc(2024, 3, 11, 12, 0, 0));
  EXPECT_EQ(reading.source, TrustedClock::Source::Remembered);
  // And in the next run, before any server, from the time remembered.
  TrustedClock nextRun{
      TrustedClock::Sources{[this] { return device; }, [this] { return monotonic; }, [this] { return remembered; }}};
  EXPECT_EQ(nextRun.Now(), Utc(2024, 3, 11, 12, 0, 0));
}

TEST_F(RememberingClockTest, AServerTooFarAheadOfBothTheDeviceAndTheLatestTimeIsLoggedAndNotBelieved) {
  const SystemClock::time_point yesterday = device - 24h;  // the latest time seen, in an earlier run
  remembered = yesterday;
  struct Case {
    const char* date;
    bool believed;
  };
  // The device reads 2024-03-07 10:00, the largest lead is 24 hours.
  const Case cases[] = {
      {"Fri, 08 Mar 2024 10:00:00 GMT", true},   // exactly a day ahead
      {"Fri, 08 Mar 2024 10:00:01 GMT", false},  // more than a day ahead
      {"Wed, 01 Jan 2200 00:00:00 GMT", false},
      {"Thu, 07 Mar 2024 09:00:00 GMT", true},  // behind the device, whose clock is fast
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    TrustedClock fresh{TrustedClock::Sources{[this] { return device; }, [this] { return monotonic; },
                                             [this] { return remembered; },
                                             [this](SystemClock::time_point time) { remembered = time; }}};
    LogCapture log;
    EXPECT_EQ(fresh.HearServer(Reply(c.date)), c.believed);
    EXPECT_EQ(log.Contains("lies more than 24 hours ahead of the device clock and of the latest time remembered"),
              !c.believed);
    EXPECT_EQ(fresh.Read().source, c.believed ? TrustedClock::Source::Server : TrustedClock::Source::Device);
    EXPECT_LT(*remembered, Utc(2024, 3, 8, 10, 0, 1)) << "a date not believed is not remembered";
    remembered = yesterday;
  }
}

TEST_F(RememberingClockTest, AServerAheadOfTheDeviceButNearTheLatestTimeIsBelieved) {
  // The device clock was set back a week; the server and the memory agree.
  remembered = Utc(2024, 3, 14, 9, 0, 0);
  EXPECT_TRUE(remembering.HearServer(Reply("Thu, 14 Mar 2024 10:00:00 GMT")));
  EXPECT_EQ(remembering.Now(), Utc(2024, 3, 14, 10, 0, 0));
}

TEST_F(RememberingClockTest, TheLargestLeadIsTheOneSet) {
  remembering.LimitServerLead(48h);
  EXPECT_TRUE(remembering.HearServer(Reply("Sat, 09 Mar 2024 09:00:00 GMT")));
  remembering.LimitServerLead(1h);
  EXPECT_FALSE(remembering.HearServer(Reply("Thu, 07 Mar 2024 11:00:01 GMT")));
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
