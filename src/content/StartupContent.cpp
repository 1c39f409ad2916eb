#include "content/StartupContent.h"

#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "content/CompiledSeasons.h"
#include "content/ContentLoader.h"
#include "content/ContentStamp.h"
#include "content/MappedFile.h"
#include "engine/base/Log.h"

namespace TavroWordGame {
namespace {

// The seasons from their compiled form, with the checksum of the seasons.json they must come
// from. Touches nothing shared and logs nothing, so that it can run beside the extra words' read.
struct CompiledRead {
  uint64_t jsonChecksum = 0;
  bool compiledThere = false;
  std::optional<std::vector<SeasonGameClass>> seasons;
  std::string why;
};

CompiledRead ReadCompiled(std::string_view jsonText, const std::filesystem::path& compiledFile) {
  CompiledRead read;
  read.jsonChecksum = ContentStamp::Checksum(ContentLoader::SeasonsFileName, jsonText);
  std::error_code missing;
  read.compiledThere = std::filesystem::exists(compiledFile, missing);
  if (!read.compiledThere) return read;
  MappedFile bytes;
  if (bytes.Open(compiledFile, read.why))
    read.seasons = CompiledSeasons::Read(bytes.Bytes(), read.jsonChecksum, read.why);
  return read;
}

}  // namespace

ContentResult<StartupContent> StartupContent::Open(const std::filesystem::path& contentDir, bool trustStamp) {
  const std::filesystem::path jsonFile = contentDir / ContentLoader::SeasonsFileName;
  MappedFile json;
  std::string problem;
  if (!json.Open(jsonFile, problem)) {
    const ContentError error{jsonFile.string(), "", "cannot be opened"};
    engine::Log::Error("Content error: " + error.Describe());
    return error;
  }
  const std::string_view jsonText = json.Text();
  const std::filesystem::path compiledFile = contentDir / CompiledSeasons::FileName;
  // The two largest reads of a start, side by side.
  std::future<CompiledRead> reading;
#if !defined(__EMSCRIPTEN__)
  // A browser page has no threads (there std::async gave a future that never became ready): the
  // seasons are read in turn below, as where no thread can be started.
  try {
    reading = std::async(std::launch::async, ReadCompiled, jsonText, compiledFile);
  } catch (const std::system_error&) {}
#endif
  auto extraWords = ContentLoader::LoadExtraWords(contentDir / ContentLoader::ExtraWordsFolderName);
  CompiledRead compiled = reading.valid() ? reading.get() : ReadCompiled(jsonText, compiledFile);

  StartupContent opened;
  if (compiled.seasons) {
    opened.content.seasons = std::move(*compiled.seasons);
  } else {
    if (compiled.compiledThere)
      engine::Log::Warning("Content: " + compiledFile.string() + " " + compiled.why + "; the seasons are read from " +
                           jsonFile.string() + " instead");
    auto seasons = ContentLoader::ParseSeasons(jsonText, jsonFile.string());
    if (!seasons.Ok()) return seasons.Error();
    opened.content.seasons = std::move(seasons.Value());
  }
  if (!extraWords.Ok()) return extraWords.Error();
  opened.content.extraWords = std::move(extraWords.Value());
  opened.checked =
      trustStamp && ContentStamp::Read(contentDir).Matches(ContentLoader::SeasonsFileName, compiled.jsonChecksum);
  return opened;
}

}  // namespace TavroWordGame
