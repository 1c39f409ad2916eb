#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Parses the JSON of object templates into the same tree nlohmann::json::parse gives, in a fraction
// of its time: nlohmann's reader keeps a copy of every token and its position, character by
// character. Text it does not take (a \u escape, a duplicate key, a number beyond 18 digits, deep
// nesting, anything not valid) goes to nlohmann's parser, so every result, errors included, is its.
class JsonReader {
 public:
  // The parsed tree, or a discarded value when the text is not valid JSON.
  static nlohmann::json Parse(std::string_view text);
};

}  // namespace engine
