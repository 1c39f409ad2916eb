/*
 * Compiles a pack folder's lists in memory, then puts the bytes on disk in two steps, a partial
 * file and a rename. A failed compile returns before any file is opened here.
 */
#include "DictionaryFile.h"

#include <fstream>
#include <iostream>

#include "content/ContentLoader.h"

namespace ContentBuilder {

bool WriteCompiledDictionary(const std::filesystem::path& packFolder) {
  using TavroWordGame::ContentLoader;
  const auto bytes = ContentLoader::CompileExtraWords(packFolder);
  if (!bytes.Ok()) {
    std::cerr << bytes.Error().Describe() << "\n";
    return false;
  }
  // Written beside and renamed over, so a game starting meanwhile never maps half a file.
  const std::filesystem::path file = packFolder / ContentLoader::CompiledDictionaryName;
  std::filesystem::path partial = file;
  partial += ".partial";
  {
    // The stream lives only in this block, so the file is closed before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()), static_cast<std::streamsize>(bytes.Value().size()));
    // Flushing pushes out buffered bytes, so a full disk shows up here; a failed open or write
    // also leaves the stream false.
    if (!out.flush()) {
      std::cerr << "cannot write " << partial << "\n";
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  if (error) {
    std::cerr << "cannot rename " << partial << " to " << file << ": " << error.message() << "\n";
    return false;
  }
  std::cout << "wrote " << file.string() << " (" << bytes.Value().size() << " bytes)\n";
  return true;
}

}  // namespace ContentBuilder
