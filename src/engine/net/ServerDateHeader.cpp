/*
 * Picks the value out of one raw HTTP header line if that line is a Date header, matching the name
 * in any letter case and trimming blanks and line ends around the value.
 */
#include "engine/net/ServerDateHeader.h"

#include <cctype>

namespace engine {

std::optional<std::string> ServerDateHeader::ValueOfLine(std::string_view line) {
  constexpr std::string_view kName = "date:";
  if (line.size() < kName.size()) return std::nullopt;
  for (size_t i = 0; i < kName.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != kName[i]) return std::nullopt;
  line.remove_prefix(kName.size());
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
  // A Date header with nothing after the colon gives an empty string, not nullopt.
  return std::string(line);
}

}  // namespace engine
