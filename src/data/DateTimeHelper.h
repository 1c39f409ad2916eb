#pragma once
#include <string>
#include <string_view>

#include "toolkit/DateTime.h"

namespace ZintarEngine {

// The stored text form of a date-time, "year|month|day|hour|minute|second" in plain decimals
// (2024|3|7|14|5|9), and arithmetic on the six calendar components (not on elapsed time).
class DateTimeHelper {
 public:
  static std::string GetString(const DateTime& time);
  // Throws std::invalid_argument for text that is not six "|"-separated integers and
  // std::out_of_range when they name no date-time.
  static DateTime Parse(std::string_view text);

  // Each builds a date-time from the six components it computes and throws std::out_of_range
  // when they name none (a zero year, a thirteenth month, a 30 February ...).
  static DateTime Span(const DateTime& a, const DateTime& b);
  static DateTime Mines(const DateTime& a, const DateTime& b);
  static DateTime Plus(const DateTime& a, const DateTime& b);
  static DateTime Multiply(const DateTime& a, int n);
  // Integer division of each component; throws std::domain_error when n is 0.
  static DateTime Devide(const DateTime& a, int n);
};

}  // namespace ZintarEngine
