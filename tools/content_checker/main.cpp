// Checks level content: prints every problem and exits 1 if there is any.
// Usage: tavro_content_checker [--stamp] [CONTENT_FOLDER [WORD_REVIEW]]
//   (defaults: assets/content and tools/content_builder/word_review.tsv of the source tree)
// With --stamp, content without a problem gets its compiled seasons and its content stamp written
// anew (after seasons.json was edited by hand), so the game's start knows it as checked.
// The board's rules always; the game's own standard (accepted answers, everyday words counted,
// no repeats within a season, the climb) against the word review. It also lists, without failing,
// the words the review keeps from counting that a wheel spells, for a second reading.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "authoring/EditorialChecker.h"
#include "authoring/WordReview.h"
#include "content/ContentChecker.h"
#include "content/ContentLoader.h"
#include "content/ContentStamp.h"
#include "engine/core/Utf.h"

int main(int argc, char** argv) {
  using namespace TavroWordGame;
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool stamp = !args.empty() && args.front() == "--stamp";
  if (stamp) args.erase(args.begin());
  if (args.size() > 2) {
    std::cerr << "usage: tavro_content_checker [--stamp] [CONTENT_FOLDER [WORD_REVIEW]]\n";
    return 2;
  }
  // The tool lives in the build tree, where the game's own search for its assets finds none.
  const std::filesystem::path folder = !args.empty() ? std::filesystem::path(args[0]) : TAVRO_CONTENT_DIR;
  const std::filesystem::path reviewFile = args.size() == 2 ? std::filesystem::path(args[1]) : TAVRO_WORD_REVIEW;
  const auto content = ContentLoader::Load(folder);
  if (!content.Ok()) {
    std::cout << content.Error().Describe() << "\n";
    return EXIT_FAILURE;
  }
  const auto review = WordReview::Load(reviewFile);
  if (!review.Ok()) {
    std::cout << review.Error().Describe() << "\n";
    return EXIT_FAILURE;
  }
  auto problems = ContentChecker().Check(content.Value());
  const auto editorial = EditorialChecker().Check(content.Value(), review.Value());
  problems.insert(problems.end(), editorial.begin(), editorial.end());
  for (const ContentProblem& problem : problems) std::cout << problem.Describe() << "\n";

  const auto refused = EditorialChecker().RefusedWordsOnWheels(content.Value(), review.Value());
  if (!refused.empty()) {
    std::cout << refused.size() << " words refused by the review are spelled by a wheel; re-read their verdicts:\n";
    for (const auto& word : refused) {
      std::cout << "  " << engine::Utf16ToUtf8(word.word) << " (" << WordReview::ReasonName(word.reason) << "), "
                << word.wheels << (word.wheels == 1 ? " wheel, " : " wheels, first ") << word.firstLevel << "\n";
    }
  }

  std::size_t levels = 0;
  for (const auto& season : content.Value().seasons) levels += season.Levels.size();
  std::cout << folder.string() << ": " << content.Value().seasons.size() << " seasons, " << levels << " levels, "
            << content.Value().extraWords.WordCount() << " extra words, " << problems.size() << " problems\n";
  if (!problems.empty()) return EXIT_FAILURE;
  std::string error;
  if (stamp && !ContentStamp::StampCheckedContent(folder, error)) {
    std::cout << error << "\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
