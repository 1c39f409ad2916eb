/*
 * Compares the time formatters with expected strings, using one table for ordinary values and one
 * for floats at or beyond the limits. Each case holds a lambda that makes its call inside the
 * loop, and both sides are converted to UTF-8 before they are compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/Utf.h"
#include "toolkit/TimeHelper.h"

using ZintarEngine::TimeHelper;

TEST(TimeHelper, EveryFormat) {
  struct Case {
    // Each lambda has a type of its own; std::function gives them a common one so that they fit in
    // one array.
    std::function<std::u16string()> format;
    const char16_t* expected;
  };
  // The top unit does not wrap: 25 hours stay 25, and 66 minutes stay 66 in the form without
  // hours. 3725 s is 1 x 3600 + 2 x 60 + 5, shown as 01 : 02 : 05. The HM forms take minutes, so
  // 135 is 2 hours 15. Fractions show as hundredths: 75.5 s ends in 50.
  const Case cases[] = {
      {[] { return TimeHelper::GetZeroValue(0); }, u"00"},
      {[] { return TimeHelper::GetZeroValue(9); }, u"09"},
      {[] { return TimeHelper::GetZeroValue(10); }, u"10"},
      {[] { return TimeHelper::GetZeroValue(123); }, u"123"},
      {[] { return TimeHelper::GetZeroValue(-5); }, u"0-5"},
      {[] { return TimeHelper::GetTimeStyle(0); }, u"00 : 00 : 00"},
      {[] { return TimeHelper::GetTimeStyle(3600); }, u"01 : 00 : 00"},
      {[] { return TimeHelper::GetTimeStyle(3725); }, u"01 : 02 : 05"},
      {[] { return TimeHelper::GetTimeStyle(25 * 3600); }, u"25 : 00 : 00"},
      {[] { return TimeHelper::GetTimeStyleMS(59); }, u"00 : 59"},
      {[] { return TimeHelper::GetTimeStyleMS(60); }, u"01 : 00"},
      {[] { return TimeHelper::GetTimeStyleMS(66 * 60 + 40); }, u"66 : 40"},
      {[] { return TimeHelper::GetTimeStyleHM(135); }, u"02 : 15"},
      {[] { return TimeHelper::GetTimeStyleShowHM(135); }, u"02 H : 15 M"},
      {[] { return TimeHelper::GetTimeStyleMiliSec(-1); }, u"--:--"},
      {[] { return TimeHelper::GetTimeStyleMiliSec(75.5f); }, u"01 : 15 : 50"},
      {[] { return TimeHelper::GetTimeStyleMiliSec(3661.25f); }, u"01 : 01 : 01 : 25"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutes(125, true); }, u"2:05"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutes(125, false); }, u"2 : 05"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutes(59.5f, false, false); }, u"0 : 59"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutes(61.25f, true, true); }, u"1:01:25"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutesF(130.5f, false); }, u"2 : 10 : 50"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Utf16ToUtf8(c.format()), engine::Utf16ToUtf8(c.expected));
}

// The float forms read NaN as 0 and clamp everything else to the int range of seconds, so they
// return for any input; large values that fit are still split exactly.
TEST(TimeHelper, FloatFormsReturnForAnyInput) {
  // The lambdas below capture nothing and can still use these two, because they are constexpr and
  // only their values are read.
  constexpr float infinity = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::function<std::u16string()> format;
    const char16_t* expected;
  };
  // Infinity and 3e38 clamp to 2147483647 s. That is 35791394 minutes and 7 seconds, or 596523
  // hours, 14 minutes and 7 seconds, and the hundredths are 00 because the clamped value is whole.
  const Case cases[] = {
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutes(1e9f, true, false); }, u"16666666:40"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutes(nan, true, true); }, u"0:00:00"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutes(infinity, true, true); }, u"35791394:07:00"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutes(3e38f, true, false); }, u"35791394:07"},
      {[] { return TimeHelper::GetTimeStyleWithoutZeroMinutesF(-infinity, true); }, u"0:0-2147483648:00"},
      {[] { return TimeHelper::GetTimeStyleMiliSec(infinity); }, u"596523 : 14 : 07 : 00"},
      {[] { return TimeHelper::GetTimeStyleMiliSec(nan); }, u"00 : 00 : 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Utf16ToUtf8(c.format()), engine::Utf16ToUtf8(c.expected));
}
