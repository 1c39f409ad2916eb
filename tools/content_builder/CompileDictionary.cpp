// Compiles the extra-word text lists into the dictionary file the game maps. Run it after editing
// a list by hand (the content builder runs it itself); its output is committed beside the lists.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "DictionaryFile.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
    std::cerr << "usage: tavro_compile_dictionary [PACK_FOLDER]\n"
                 "Compiles the *.txt lists of PACK_FOLDER (default: the tree's assets/content/extra_words)\n"
                 "into PACK_FOLDER/compiled.dict.\n";
    return 2;
  }
  const std::filesystem::path folder =
      argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(TAVRO_SOURCE_ASSETS) / "content/extra_words";
  return ContentBuilder::WriteCompiledDictionary(folder) ? EXIT_SUCCESS : EXIT_FAILURE;
}
