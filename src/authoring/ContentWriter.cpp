#include "authoring/ContentWriter.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "content/SeasonsFile.h"
#include "engine/core/Fields.h"
#include "engine/core/Utf.h"

namespace TavroWordGame {
namespace {

using nlohmann::ordered_json;
using Layout = std::function<std::string(const ordered_json&)>;

std::string Compact(const ordered_json& value) { return value.dump(); }

// One item a line, each laid out by `item`.
std::string Lines(const ordered_json& list, const std::string& indent, const Layout& item) {
  if (list.empty()) return "[]";
  std::string text = "[";
  for (std::size_t i = 0; i < list.size(); ++i) text += (i == 0 ? "\n" : ",\n") + indent + "  " + item(list[i]);
  return text + "\n" + indent + "]";
}

// One field a line, each value laid out by `value`.
std::string FieldLines(const ordered_json& object, const std::string& indent, const Layout& value) {
  std::string text = "{";
  for (auto it = object.begin(); it != object.end(); ++it)
    text += (it == object.begin() ? "\n" : ",\n") + indent + "  " + ordered_json(it.key()).dump() + ": " +
            value(it.value());
  return text + "\n" + indent + "}";
}

// A season's fields one a line; a list of records in it (the levels) one record a line.
std::string Season(const ordered_json& season) {
  return FieldLines(season, "    ", [](const ordered_json& value) {
    const bool records = value.is_array() && !value.empty() && value.front().is_object();
    return records ? Lines(value, "      ", Compact) : Compact(value);
  });
}

}  // namespace

std::string ContentWriter::SeasonsToJson(const std::vector<SeasonGameClass>& seasons) {
  const ordered_json document = engine::Fields::Write(SeasonsFile{seasons});
  return FieldLines(document, "", [](const ordered_json& list) { return Lines(list, "  ", Season); }) + "\n";
}

std::string ContentWriter::PackToText(const ExtraWordDatabase::PackWordClass& pack) {
  std::string text;
  for (std::u16string_view word : pack.words) {
    text += engine::Utf16ToUtf8(word);
    text += '\n';
  }
  return text;
}

}  // namespace TavroWordGame
