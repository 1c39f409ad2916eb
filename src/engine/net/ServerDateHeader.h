#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The Date header of HTTP responses, whichever client received them: one header line is read here.
class ServerDateHeader {
 public:
  // "Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n" gives the text after the colon; another line gives none.
  static std::optional<std::string> ValueOfLine(std::string_view line);
};

}  // namespace engine
