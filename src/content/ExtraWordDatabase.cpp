/*
 * Keeps the compiled bytes and the dictionary that views them together, whichever of two sources
 * they come from: a mapped file or packs compiled in memory. In both cases the bytes are put in
 * place before the dictionary is kept, and they stay there as long as it is used. The word lists
 * are needed only by PackWords, which rebuilds them from a mapped dictionary on demand.
 */
#include "content/ExtraWordDatabase.h"

#include <utility>

#include "engine/base/Log.h"

ExtraWordDatabase::ExtraWordDatabase(std::vector<PackWordClass> packs) { SetPackWords(std::move(packs)); }

ExtraWordDatabase::ExtraWordDatabase(ExtraWordDatabase&& other) noexcept { *this = std::move(other); }

ExtraWordDatabase& ExtraWordDatabase::operator=(ExtraWordDatabase&& other) noexcept {
  if (this == &other) return *this;
  packWords = std::move(other.packWords);
  // The source ends with an empty dictionary and no packs, so it is marked as decoded and has
  // nothing left to rebuild.
  packsDecoded = std::exchange(other.packsDecoded, true);
  // Moving a vector or a mapping keeps its bytes in place, so the dictionary's view stays valid.
  compiled = std::move(other.compiled);
  file = std::move(other.file);
  dictionary = std::exchange(other.dictionary, {});
  other.packWords.clear();
  return *this;
}

std::optional<ExtraWordDatabase> ExtraWordDatabase::OpenCompiled(const std::filesystem::path& path,
                                                                 uint64_t expectedStamp, std::string& error) {
  ExtraWordDatabase database;
  // The file is opened inside the object that is returned, so the mapping moves out with the
  // dictionary that views it; on an early return both are dropped.
  if (!database.file.Open(path, error)) return std::nullopt;
  std::optional<TavroWordGame::CompactDictionary> opened =
      TavroWordGame::CompactDictionary::Open(database.file.Bytes(), error);
  if (!opened) return std::nullopt;
  if (opened->Stamp() != expectedStamp) {
    error = "is stale: it was compiled from other text lists than the ones beside it";
    return std::nullopt;
  }
  database.dictionary = *opened;
  database.packsDecoded = false;
  return database;
}

void ExtraWordDatabase::SetPackWords(std::vector<PackWordClass> packs) {
  packWords = std::move(packs);
  packsDecoded = true;
  file = {};
  dictionary = {};
  std::vector<const TavroWordGame::WordList*> lists;
  for (const PackWordClass& pack : packWords) lists.push_back(&pack.words);
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = TavroWordGame::CompactDictionary::Compile(lists, 0, error);
  std::optional<TavroWordGame::CompactDictionary> opened;
  if (bytes) opened = TavroWordGame::CompactDictionary::Open(*bytes, error);
  if (!opened) {
    compiled.clear();
    engine::Log::Error("Content error: the extra words cannot be coded: " + error + "; no extra word counts");
    return;
  }
  // The dictionary was opened over this buffer before the move. Moving the vector hands over the
  // same buffer, whereas a copy would leave the view pointing at freed memory.
  compiled = std::move(*bytes);
  dictionary = *opened;
}

const std::vector<ExtraWordDatabase::PackWordClass>& ExtraWordDatabase::PackWords() const {
  if (!packsDecoded) {
    packWords.resize(dictionary.PackCount());
    for (std::size_t p = 0; p < packWords.size(); ++p) packWords[p].words = dictionary.DecodePack(p);
    packsDecoded = true;
  }
  return packWords;
}
