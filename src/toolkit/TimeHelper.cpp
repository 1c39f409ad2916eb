#include "toolkit/TimeHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZintarEngine {
namespace {

std::u16string Number(long long value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

const std::u16string kSeparator = u" : ";

std::u16string Separator(bool compact) { return compact ? u":" : kSeparator; }

// Whole minutes and what remains of a float count of seconds below 60. Computed in double, which
// gives exactly what taking 60 away again and again gives in float, without looping. NaN reads as 0
// and anything past the int range (infinities too) as its end, so every result fits an int.
struct FloatSplit {
  int minutes = 0;
  double rest = 0;
};
FloatSplit Split(float seconds) {
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  const double value = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), lowest, highest);
  const double minute = TimeHelper::SecondsForAMinute;
  const double minutes = value >= minute ? std::floor(value / minute) : 0.0;
  return FloatSplit{static_cast<int>(minutes), value - minutes * minute};
}

}  // namespace

// Appended rather than u"0" + text: g++ 12 at -O3 reports a false overflow in the latter.
std::u16string TimeHelper::GetZeroValue(int value) {
  return value <= 9 ? std::u16string(u"0").append(Number(value)) : Number(value);
}

std::u16string TimeHelper::GetTimeStyle(int value) {
  const int minutes = value / SecondsForAMinute;
  return GetZeroValue(minutes / 60) + kSeparator + GetZeroValue(minutes % 60) + kSeparator +
         GetZeroValue(value % SecondsForAMinute);
}

std::u16string TimeHelper::GetTimeStyleMS(int value) {
  return GetZeroValue(value / SecondsForAMinute) + kSeparator + GetZeroValue(value % SecondsForAMinute);
}

std::u16string TimeHelper::GetTimeStyleHM(int minute) {
  return GetZeroValue(minute / 60) + kSeparator + GetZeroValue(minute % 60);
}

std::u16string TimeHelper::GetTimeStyleShowHM(int minute) {
  return GetZeroValue(minute / 60) + u" H : " + GetZeroValue(minute % 60) + u" M";
}

std::u16string TimeHelper::GetTimeStyleMiliSec(float value) {
  if (value == -1.0f) return u"--:--";
  const FloatSplit split = Split(value);
  const double whole = std::trunc(split.rest);
  const int seconds = static_cast<int>(whole);
  const int hundredths = static_cast<int>(std::ceil(static_cast<float>(split.rest - whole) * 100.0f));
  const int hours = split.minutes / 60;
  std::u16string text;
  if (hours >= 1)
    text = GetZeroValue(hours) + kSeparator + GetZeroValue(split.minutes % 60);
  else
    text = GetZeroValue(split.minutes);
  return text + kSeparator + GetZeroValue(seconds) + kSeparator + GetZeroValue(hundredths);
}

std::u16string TimeHelper::GetTimeStyleWithoutZeroMinutes(int value, bool nospaceBetweenNumber) {
  return Number(value / SecondsForAMinute) + Separator(nospaceBetweenNumber) + GetZeroValue(value % SecondsForAMinute);
}

std::u16string TimeHelper::GetTimeStyleWithoutZeroMinutesF(float value, bool nospaceBetweenNumber) {
  return GetTimeStyleWithoutZeroMinutes(value, nospaceBetweenNumber, true);
}

std::u16string TimeHelper::GetTimeStyleWithoutZeroMinutes(float value, bool nospaceBetweenNumber, bool Hundredth) {
  const FloatSplit split = Split(value);
  const double whole = std::trunc(split.rest);
  std::u16string text = Number(split.minutes) + Separator(nospaceBetweenNumber) + GetZeroValue(static_cast<int>(whole));
  if (Hundredth)
    text += Separator(nospaceBetweenNumber) +
            GetZeroValue(static_cast<int>(std::trunc(static_cast<float>(split.rest - whole) * 100.0f)));
  return text;
}

}  // namespace ZintarEngine
