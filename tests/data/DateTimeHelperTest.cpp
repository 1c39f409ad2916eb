/*
 * Checks how DateTimeHelper turns a date-time into six numbers joined by "|" and back, and how it
 * calculates with those six numbers. GetString and Parse are tested as a pair, then Parse alone on
 * loosely written and on unusable text. Two kinds of failure are kept apart: fields that cannot be
 * read as six integers, and integers that name no real date-time. The arithmetic tests show that
 * each component is calculated on its own, without carry or borrow, so a result outside the
 * calendar throws.
 */
#include "data/DateTimeHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"

namespace ZintarEngine {
namespace {

TEST(DateTimeHelperTest, TextFormReadsBackAsTheSameDateTime) {
  struct Case {
    DateTime time;
    const char* text;
  };
  const Case cases[] = {
      {DateTime(2024, 3, 7, 14, 5, 9), "2024|3|7|14|5|9"},
      {DateTime(2023, 12, 31, 23, 59, 58), "2023|12|31|23|59|58"},
      {DateTime::MinValue(), "1|1|1|0|0|0"},
      {DateTime(9999, 12, 31, 23, 59, 59), "9999|12|31|23|59|59"},
      {DateTime(2024, 2, 29, 0, 0, 0), "2024|2|29|0|0|0"},
  };
  // Parse writes the text and its six fields to the log on each call, so the capture has to live
  // as long as the loop.
  engine::LogCapture quiet;
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeHelper::GetString(c.time), c.text);
    const DateTime parsed = DateTimeHelper::Parse(c.text);
    EXPECT_EQ(parsed, c.time) << c.text;
    // The text has no place for a kind, so a parsed value comes back Unspecified whatever the kind
    // of the value that was written.
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
  }
}

TEST(DateTimeHelperTest, TheKindIsNotWritten) {
  EXPECT_EQ(DateTimeHelper::GetString(DateTime(2024, 3, 7, 14, 5, 9, DateTimeKind::Local)), "2024|3|7|14|5|9");
}

TEST(DateTimeHelperTest, ParseLogsTheTextAndEachField) {
  engine::LogCapture log;
  DateTimeHelper::Parse("2024|3|7|14|5|9");
  const std::vector<std::string> expected = {"Time : 2024|3|7|14|5|9", "2024", "3", "7", "14", "5", "9"};
  EXPECT_EQ(log.Lines(), expected);
}

TEST(DateTimeHelperTest, ParseReadsIntegersAsThePlatformDoes) {
  engine::LogCapture quiet;
  EXPECT_EQ(DateTimeHelper::Parse("2024|03|07|14|05|09"), DateTime(2024, 3, 7, 14, 5, 9));
  // White space around a field and a leading plus sign are accepted, so " 2024", "+3" and "7 "
  // read as 2024, 3 and 7.
  EXPECT_EQ(DateTimeHelper::Parse(" 2024|+3|7 |14|5|9"), DateTime(2024, 3, 7, 14, 5, 9));
}

TEST(DateTimeHelperTest, ParseRejectsTextThatIsNoDateTime) {
  struct Case {
    const char* text;
    bool notNumbers;  // invalid_argument; otherwise out_of_range
  };
  // A number too large for the integer type, such as 99999999999, counts as unreadable and not as
  // out of range. A negative year is a readable integer, so it fails only when the date-time is
  // built.
  const Case cases[] = {
      {"", true},
      {"2024|3|7|14|5", true},
      {"2024|3|7|14|5|9|1", true},
      {"2024|3|x|14|5|9", true},
      {"2024|3||14|5|9", true},
      {"2024|3|7.5|14|5|9", true},
      {"99999999999|1|1|0|0|0", true},
      {"2024|13|1|0|0|0", false},
      {"2023|2|29|0|0|0", false},
      {"0|1|1|0|0|0", false},
      {"2024|3|7|24|0|0", false},
      {"-2024|3|7|0|0|0", false},
  };
  engine::LogCapture quiet;
  for (const auto& c : cases) {
    if (c.notNumbers) {
      EXPECT_THROW(DateTimeHelper::Parse(c.text), std::invalid_argument) << c.text;
    } else {
      EXPECT_THROW(DateTimeHelper::Parse(c.text), std::out_of_range) << c.text;
    }
  }
}

TEST(DateTimeHelperTest, ArithmeticWorksOnTheSixComponents) {
  const DateTime a(2024, 6, 20, 10, 30, 40);
  const DateTime b(2000, 1, 5, 2, 10, 20);
  EXPECT_EQ(DateTimeHelper::Mines(a, b), DateTime(24, 5, 15, 8, 20, 20));
  EXPECT_EQ(DateTimeHelper::Span(a, b), DateTime(24, 5, 15, 8, 20, 20));
  // Span gives the same result for either order of its arguments, while Mines is only used with
  // the later value first.
  EXPECT_EQ(DateTimeHelper::Span(b, a), DateTime(24, 5, 15, 8, 20, 20));
  EXPECT_EQ(DateTimeHelper::Plus(DateTime(2000, 5, 10, 3, 4, 5), DateTime(1, 2, 3, 4, 5, 6)),
            DateTime(2001, 7, 13, 7, 9, 11));
  EXPECT_EQ(DateTimeHelper::Multiply(DateTime(10, 2, 3, 4, 5, 6), 2), DateTime(20, 4, 6, 8, 10, 12));
  // Each component is divided separately: 2024 / 2 = 1012, 6 / 2 = 3, 20 / 2 = 10 and so on.
  EXPECT_EQ(DateTimeHelper::Devide(a, 2), DateTime(1012, 3, 10, 5, 15, 20));
}

TEST(DateTimeHelperTest, ArithmeticThatLeavesTheRangesFails) {
  const DateTime a(2024, 6, 20, 10, 30, 40);
  EXPECT_THROW(DateTimeHelper::Span(a, DateTime(2024, 1, 1)), std::out_of_range);                   // year 0
  EXPECT_THROW(DateTimeHelper::Mines(a, DateTime(2000, 6, 1)), std::out_of_range);                  // month 0
  EXPECT_THROW(DateTimeHelper::Plus(a, DateTime(1, 7, 1)), std::out_of_range);                      // month 13
  EXPECT_THROW(DateTimeHelper::Plus(DateTime(2022, 1, 29), DateTime(1, 1, 1)), std::out_of_range);  // 30 February
  EXPECT_THROW(DateTimeHelper::Multiply(a, 3), std::out_of_range);                                  // hour 30
  EXPECT_THROW(DateTimeHelper::Multiply(a, -1), std::out_of_range);
  EXPECT_THROW(DateTimeHelper::Devide(DateTime(2024, 1, 1), 2), std::out_of_range);  // month 0
  // A zero divisor is reported as a domain_error, apart from the out_of_range of a result that is
  // no date-time.
  EXPECT_THROW(DateTimeHelper::Devide(a, 0), std::domain_error);
}

}  // namespace
}  // namespace ZintarEngine
