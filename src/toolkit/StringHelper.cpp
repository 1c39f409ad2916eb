/*
 * Groups the digits of whole numbers with commas and searches lists by exact, case-sensitive name,
 * where the first match wins.
 */
#include "toolkit/StringHelper.h"

namespace ZintarEngine {

std::string StringHelper::MoneyFormat(int64_t value) {
  std::string text = std::to_string(value);
  if (text.size() < 4) return text;
  const bool negative = text.front() == '-';
  const std::string digits = negative ? text.substr(1) : text;
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: for 1234567 that is
    // before the 2 and the 5. The test on i keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return negative ? "-" + grouped : grouped;
}

std::vector<std::string> StringHelper::GetStringNames(const std::vector<const engine::Component*>& objs) {
  std::vector<std::string> names;
  names.reserve(objs.size());
  // No entry may be null here, unlike in the component search below, which skips nulls.
  for (const engine::Component* component : objs) names.push_back(component->GameObject().Name());
  return names;
}

int StringHelper::CheckExistName(const std::string& name, const std::vector<std::string>& lst) {
  for (size_t i = 0; i < lst.size(); ++i)
    if (lst[i] == name) return static_cast<int>(i);
  return -1;
}

int StringHelper::CheckExistName(const std::string& name, const std::vector<const engine::Component*>& lst) {
  for (size_t i = 0; i < lst.size(); ++i)
    if (lst[i] && lst[i]->GameObject().Name() == name) return static_cast<int>(i);
  return -1;
}

}  // namespace ZintarEngine
