// Level content from outside the program: the seasons file, its compiled form and the extra-word
// packs. A bad file is an error result, never a crash.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "content/CompiledSeasons.h"
#include "content/ContentLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  (void)TavroWordGame::ContentLoader::ParseSeasons(text, "fuzz/seasons.json");
  (void)TavroWordGame::ContentLoader::ParsePack(text, "fuzz/pack.txt");
  std::string why;
  (void)TavroWordGame::CompiledSeasons::ReadRecords({data, size}, why);
  return 0;
}
