/*
 * Pins the text Grouped makes of signed 64-bit values: Persian digits, the Arabic thousands
 * separator between groups of three counted from the right, and a plain hyphen before negatives.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "toolkit/PersianNumberFormat.h"

using ZintarEngine::PersianNumberFormat;

TEST(PersianNumberFormat, PersianDigitsInGroupsOfThree) {
  const std::vector<std::pair<int64_t, std::u16string>> cases = {
      {0, u"۰"},
      {7, u"۷"},
      {999, u"۹۹۹"},
      {1000, u"۱٬۰۰۰"},
      {9000, u"۹٬۰۰۰"},
      {79000, u"۷۹٬۰۰۰"},
      {100000, u"۱۰۰٬۰۰۰"},
      {1234567, u"۱٬۲۳۴٬۵۶۷"},
      {-35, u"-۳۵"},
      {-35000, u"-۳۵٬۰۰۰"},
      {std::numeric_limits<int64_t>::min(), u"-۹٬۲۲۳٬۳۷۲٬۰۳۶٬۸۵۴٬۷۷۵٬۸۰۸"},
  };
  // The lowest int64_t is among the cases because its magnitude does not fit the type, so negating
  // it would overflow.
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(PersianNumberFormat::Grouped(value), text);
  }
  EXPECT_EQ(PersianNumberFormat::Grouped(1000).find(u','), std::u16string::npos) << "no Latin comma";
}
