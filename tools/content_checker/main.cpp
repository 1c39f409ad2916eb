// Checks level content: prints every problem and exits 1 if there is any.
// Usage: tavro_content_checker [CONTENT_FOLDER]   (default: assets/content of the source tree)
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "content/ContentChecker.h"
#include "content/ContentLoader.h"

int main(int argc, char** argv) {
  using namespace TavroWordGame;
  if (argc > 2) {
    std::cerr << "usage: tavro_content_checker [CONTENT_FOLDER]\n";
    return 2;
  }
  const std::filesystem::path folder = argc == 2 ? argv[1] : ContentLoader::DefaultContentDir();
  const auto content = ContentLoader::Load(folder);
  if (!content.Ok()) {
    std::cout << content.Error().Describe() << "\n";
    return EXIT_FAILURE;
  }
  const auto problems = ContentChecker().Check(content.Value());
  for (const ContentProblem& problem : problems) std::cout << problem.Describe() << "\n";

  std::size_t levels = 0;
  for (const auto& season : content.Value().seasons) levels += season.Levels.size();
  std::cout << folder.string() << ": " << content.Value().seasons.size() << " seasons, " << levels << " levels, "
            << content.Value().extraWords.WordCount() << " extra words, " << problems.size() << " problems\n";
  return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
