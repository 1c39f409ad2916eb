#pragma once
#include <string>

namespace ZintarEngine {

// Clock-style text for counts of seconds or minutes: fields padded to two digits, " : " between them
// unless the compact ":" is asked for.
class TimeHelper {
 public:
  static constexpr int SecondsForAMinute = 60;

  static std::u16string GetZeroValue(int value);
  static std::u16string GetTimeStyle(int value);
  static std::u16string GetTimeStyleMS(int value);
  static std::u16string GetTimeStyleHM(int minute);
  static std::u16string GetTimeStyleShowHM(int minute);
  static std::u16string GetTimeStyleMiliSec(float value);
  static std::u16string GetTimeStyleWithoutZeroMinutes(int value, bool nospaceBetweenNumber);
  static std::u16string GetTimeStyleWithoutZeroMinutesF(float value, bool nospaceBetweenNumber);
  static std::u16string GetTimeStyleWithoutZeroMinutes(float value, bool nospaceBetweenNumber, bool Hundredth);
};

}  // namespace ZintarEngine
