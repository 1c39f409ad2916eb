/*
 * Converts date-times to and from text with six fields and does arithmetic on their calendar
 * components. Each operation splits its input into six wide integers, computes them one by one and
 * passes them to Build, which makes the new date-time. Nothing is carried between components, so a
 * result that names no date fails instead of rolling over.
 */
#include "data/DateTimeHelper.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/base/Log.h"

namespace ZintarEngine {
namespace {
using Components = std::array<std::int64_t, 6>;  // year, month, day, hour, minute, second

// Anything finer than a second is dropped here, and so from every text and result made below. The
// 64-bit components leave room for sums and products of int values.
Components Split(const DateTime& time) {
  return {time.Year(), time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second()};
}

DateTime Build(const Components& c) {
  // Checked before the casts below, which could otherwise turn a huge value into a different,
  // plausible component. Whether the six values name a real date is left to the constructor.
  for (const std::int64_t value : c)
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      throw std::out_of_range("date-time component " + std::to_string(value) + " is out of range");
  return DateTime(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]), static_cast<int>(c[3]),
                  static_cast<int>(c[4]), static_cast<int>(c[5]));
}

template <typename Operation>
DateTime Combine(const DateTime& a, const DateTime& b, Operation operation) {
  const Components left = Split(a);
  const Components right = Split(b);
  Components result{};
  // Components are paired by position without a carry: 50 minutes plus 20 minutes gives 70, which
  // no date-time accepts.
  for (std::size_t i = 0; i < result.size(); ++i) result[i] = operation(left[i], right[i]);
  return Build(result);
}

template <typename Operation>
DateTime Scale(const DateTime& a, Operation operation) {
  Components result = Split(a);
  for (auto& value : result) value = operation(value);
  return Build(result);
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal integer with an optional sign and surrounding white space, as the platform reads one.
int ParseField(std::string_view field) {
  std::string_view digits = field;
  while (!digits.empty() && IsSpace(digits.front())) digits.remove_prefix(1);
  while (!digits.empty() && IsSpace(digits.back())) digits.remove_suffix(1);
  // from_chars reads a leading minus but not a leading plus, so the plus is taken off first.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int value = 0;
  // from_chars stops at the first character it cannot use; comparing end with the end of the field
  // is what rejects "12x".
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw std::invalid_argument("date-time field \"" + std::string(field) + "\" is not an integer");
  return value;
}
}  // namespace

std::string DateTimeHelper::GetString(const DateTime& time) {
  const Components c = Split(time);
  std::string text;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (i > 0) text += '|';
    text += std::to_string(c[i]);
  }
  return text;
}

DateTime DateTimeHelper::Parse(std::string_view text) {
  engine::Log::Info("Time : " + std::string(text));
  Components c{};
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    const std::string_view field =
        text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    // Tested before the store below, so that a seventh field throws instead of writing past the
    // array.
    if (count == c.size())
      throw std::invalid_argument("date-time text \"" + std::string(text) + "\" has more than six fields");
    engine::Log::Info(std::string(field));
    c[count++] = ParseField(field);
    // Leaves only after the field has been read, so text that ends in a bar has an empty last
    // field, which ParseField rejects.
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (count != c.size())
    throw std::invalid_argument("date-time text \"" + std::string(text) + "\" has " + std::to_string(count) +
                                " fields, not six");
  return Build(c);
}

// The distance in each component, whichever date is later: 2024-03-07 and 2023-01-05 give year 1,
// month 2, day 2. Two dates in the same year give year 0 and so throw.
DateTime DateTimeHelper::Span(const DateTime& a, const DateTime& b) {
  return Combine(a, b, [](std::int64_t x, std::int64_t y) { return x > y ? x - y : y - x; });
}

// Order counts here: a component of b greater than that of a goes negative, and the result then
// names no date.
DateTime DateTimeHelper::Mines(const DateTime& a, const DateTime& b) {
  return Combine(a, b, [](std::int64_t x, std::int64_t y) { return x - y; });
}

DateTime DateTimeHelper::Plus(const DateTime& a, const DateTime& b) {
  return Combine(a, b, [](std::int64_t x, std::int64_t y) { return x + y; });
}

DateTime DateTimeHelper::Multiply(const DateTime& a, int n) {
  return Scale(a, [n](std::int64_t x) { return x * n; });
}

DateTime DateTimeHelper::Devide(const DateTime& a, int n) {
  if (n == 0) throw std::domain_error("a date-time cannot be divided by zero");
  // Remainders are lost, not passed down: 2024-06-08 14:05:09 divided by 2 gives 1012-03-04
  // 07:02:04, while a month of 1 becomes 0 and throws.
  return Scale(a, [n](std::int64_t x) { return x / n; });
}

}  // namespace ZintarEngine
