#include "content/StartupContent.h"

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
  const uint64_t jsonChecksum = ContentStamp::Checksum(ContentLoader::SeasonsFileName, jsonText);

  StartupContent opened;
  const std::filesystem::path compiledFile = contentDir / CompiledSeasons::FileName;
  std::error_code missing;
  bool compiled = false;
  if (std::filesystem::exists(compiledFile, missing)) {
    MappedFile bytes;
    std::string why;
    if (bytes.Open(compiledFile, why)) {
      if (auto seasons = CompiledSeasons::Read(bytes.Bytes(), jsonChecksum, why)) {
        opened.content.seasons = std::move(*seasons);
        compiled = true;
      }
    }
    if (!compiled)
      engine::Log::Warning("Content: " + compiledFile.string() + " " + why + "; the seasons are read from " +
                           jsonFile.string() + " instead");
  }
  if (!compiled) {
    auto seasons = ContentLoader::ParseSeasons(jsonText, jsonFile.string());
    if (!seasons.Ok()) return seasons.Error();
    opened.content.seasons = std::move(seasons.Value());
  }

  auto extraWords = ContentLoader::LoadExtraWords(contentDir / ContentLoader::ExtraWordsFolderName);
  if (!extraWords.Ok()) return extraWords.Error();
  opened.content.extraWords = std::move(extraWords.Value());
  opened.checked = trustStamp && ContentStamp::Read(contentDir).Matches(ContentLoader::SeasonsFileName, jsonText);
  return opened;
}

}  // namespace TavroWordGame
