#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentResult.h"
#include "content/ExtraWordDatabase.h"
#include "content/GameContent.h"
#include "content/SeasonGameClass.h"

namespace TavroWordGame {

// Reads the authored content of assets/content: seasons.json holds every season with its levels,
// extra_words/*.txt are the extra-word packs (one word a line, UTF-8), taken in file-name order,
// and extra_words/compiled.dict is the same words compiled by the content tools, which the game
// maps instead of reading the lists when it is sound and compiled from the lists beside it.
// Bad content never throws: the error names the file and the entry, is logged, and is returned.
class ContentLoader {
 public:
  static constexpr std::string_view SeasonsFileName = "seasons.json";
  static constexpr std::string_view ExtraWordsFolderName = "extra_words";
  static constexpr std::string_view PackExtension = ".txt";
  static constexpr std::string_view CompiledDictionaryName = "compiled.dict";

  // assets/content under the assets folder in use.
  static std::filesystem::path DefaultContentDir();

  static ContentResult<GameContent> Load(const std::filesystem::path& contentDir);

  static ContentResult<std::vector<SeasonGameClass>> LoadSeasons(const std::filesystem::path& file);
  // fileLabel names the source in errors.
  static ContentResult<std::vector<SeasonGameClass>> ParseSeasons(std::string_view json, const std::string& fileLabel);

  static ContentResult<ExtraWordDatabase> LoadExtraWords(const std::filesystem::path& folder);
  // The compiled form of the text lists of a folder (a compiled file in it is not read).
  static ContentResult<std::vector<uint8_t>> CompileExtraWords(const std::filesystem::path& folder);
  static ContentResult<ExtraWordDatabase::PackWordClass> ParsePack(std::string_view text, const std::string& fileLabel);

  // The pack files of a folder in the order they are loaded; empty if the folder is missing.
  static std::vector<std::filesystem::path> PackFiles(const std::filesystem::path& folder);
};

}  // namespace TavroWordGame
