/*
 * Turns a stamp into text and back, and writes it next to the compiled seasons.
 * StampCheckedContent parses seasons.json, takes its checksum and writes both outputs; later Read
 * loads the stamp and Matches compares against it. Text and Parse must agree on the line format,
 * and both sides must pass Checksum the same file name, since it takes the name along with the
 * bytes.
 */
#include "content/ContentStamp.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "content/CompactDictionary.h"
#include "content/CompiledSeasons.h"
#include "content/ContentLoader.h"
#include "content/MappedFile.h"

namespace TavroWordGame {
namespace {

// Written beside and renamed over, so a game starting meanwhile never reads half a file.
bool WriteWhole(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string& error) {
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a late write error out before the rename; the block then closes the
    // stream, so the rename acts on a finished file.
    if (!out.flush()) {
      error = "cannot write " + partial.string();
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(partial, file, code);
  if (code) error = "cannot rename " + partial.string() + " to " + file.string() + ": " + code.message();
  return !code;
}

}  // namespace

uint64_t ContentStamp::Checksum(std::string_view fileName, std::string_view bytes) {
  CompactDictionary::SourceStamp stamp;
  stamp.Add(fileName, bytes);
  return stamp.Value();
}

ContentStamp ContentStamp::Read(const std::filesystem::path& contentDir) {
  MappedFile file;
  std::string error;
  if (!file.Open(contentDir / FileName, error)) return {};
  return Parse(file.Text()).value_or(ContentStamp{});
}

std::optional<ContentStamp> ContentStamp::Parse(std::string_view text) {
  ContentStamp stamp;
  while (!text.empty()) {
    // Without a line break find gives npos, so min makes the rest of the text the last line.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // The last space separates, so a file name may itself hold spaces. An empty line has none and
    // rejects the whole text.
    const std::size_t space = line.rfind(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    uint64_t checksum = 0;
    const char* first = line.data() + space + 1;
    const char* last = line.data() + line.size();
    const auto [stop, problem] = std::from_chars(first, last, checksum, 16);
    // The number must fill the rest of the line: "1f" gives 31, while "1fz" stops at the z and is
    // refused.
    if (problem != std::errc() || stop != last || first == last) return std::nullopt;
    stamp.Set(std::string(line.substr(0, space)), checksum);
  }
  return stamp;
}

std::string ContentStamp::Text() const {
  std::string text;
  for (const auto& [name, checksum] : checksums_) {
    // Sixteen hexadecimal digits hold any 64-bit value; to_chars writes no terminator, so the end
    // pointer bounds the string.
    char hex[17];
    const auto end = std::to_chars(hex, hex + sizeof hex, checksum, 16).ptr;
    text += name + " " + std::string(hex, end) + "\n";
  }
  return text;
}

bool ContentStamp::StampCheckedContent(const std::filesystem::path& contentDir, std::string& error) {
  const std::filesystem::path jsonFile = contentDir / ContentLoader::SeasonsFileName;
  MappedFile json;
  if (!json.Open(jsonFile, error)) return false;
  const std::string_view jsonText = json.Text();
  const auto seasons = ContentLoader::ParseSeasons(jsonText, jsonFile.string());
  if (!seasons.Ok()) {
    error = seasons.Error().Describe();
    return false;
  }
  const uint64_t checksum = Checksum(ContentLoader::SeasonsFileName, jsonText);
  ContentStamp stamp;
  stamp.Set(std::string(ContentLoader::SeasonsFileName), checksum);
  const std::string text = stamp.Text();
  // The stamp goes last, and only if the compiled seasons were written.
  return WriteWhole(contentDir / CompiledSeasons::FileName, CompiledSeasons::Compile(seasons.Value(), checksum),
                    error) &&
         WriteWhole(contentDir / FileName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                    error);
}

bool ContentStamp::Matches(std::string_view fileName, uint64_t checksum) const {
  const auto found = checksums_.find(fileName);
  return found != checksums_.end() && found->second == checksum;
}

}  // namespace TavroWordGame
