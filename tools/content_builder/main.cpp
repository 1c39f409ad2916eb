// Builds the shipped level content (assets/content) from Debian's Persian word lists.
// Run by hand after tools/content_builder/fetch-sources.sh; its output is committed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PuzzleMaker.h"
#include "SeasonPlan.h"
#include "WordLists.h"
#include "content/ContentChecker.h"
#include "content/ContentLoader.h"
#include "content/ContentWriter.h"
#include "engine/core/Utf.h"

namespace {

using namespace ContentBuilder;
namespace fs = std::filesystem;

struct Options {
  fs::path dictionary = "build/content-sources/fa_IR.dic";
  fs::path commonWords = "build/content-sources/fas-common-words.txt";
  fs::path blockedWords = fs::path(TAVRO_CONTENT_BUILDER_DIR) / "blocked_words.txt";
  fs::path twoLetterWords = fs::path(TAVRO_CONTENT_BUILDER_DIR) / "two_letter_words.txt";
  fs::path output = "assets/content";
};

constexpr const char* kUsage =
    "usage: tavro_content_builder [--dic FILE] [--common FILE] [--blocked FILE]\n"
    "                             [--two-letter FILE] [--out FOLDER]\n"
    "Reads the hunspell dictionary (validity) and the common-word list (answers) that\n"
    "fetch-sources.sh extracts, and writes seasons.json and extra_words/ into FOLDER.\n";

bool ParseOptions(int argc, char** argv, Options& options) {
  const std::map<std::string, fs::path*> paths = {
      {"--dic", &options.dictionary},       {"--common", &options.commonWords},
      {"--blocked", &options.blockedWords}, {"--two-letter", &options.twoLetterWords},
      {"--out", &options.output},
  };
  for (int i = 1; i < argc; ++i) {
    const auto it = paths.find(argv[i]);
    if (it == paths.end() || i + 1 == argc) return false;
    *it->second = argv[++i];
  }
  return true;
}

// A pack of extra words per range of lengths; a file name sorts in pack order.
struct PackRange {
  std::size_t minLength;
  std::size_t maxLength;
  const char* file;
};
constexpr PackRange kPacks[] = {{3, 5, "03-05.txt"}, {6, 7, "06-07.txt"}, {8, 9, "08-09.txt"}, {10, 1000, "10-up.txt"}};

// Answers: common words that the dictionary knows, of 2 to 7 letters, two-letter ones only from
// the hand-picked list (the common list's short entries are mostly abbreviations and fragments).
std::vector<std::u16string> AnswerWords(const std::vector<std::u16string>& common,
                                        const std::set<std::u16string>& valid, const std::set<std::u16string>& blocked,
                                        const std::set<std::u16string>& twoLetter) {
  std::vector<std::u16string> answers;
  for (const auto& word : common) {
    if (word.size() < 2 || word.size() > 7 || !valid.contains(word) || blocked.contains(word)) continue;
    if (word.size() == 2 && !twoLetter.contains(word)) continue;
    answers.push_back(word);
  }
  return answers;
}

std::vector<std::u16string> ExtraWords(const std::vector<std::u16string>& valid,
                                       const std::set<std::u16string>& blocked) {
  std::vector<std::u16string> words;
  for (const auto& word : valid) {
    if (word.size() >= 3 && !blocked.contains(word)) words.push_back(word);
  }
  return words;
}

// The extra-word tutorial asks the player to find an extra word, so its level must have one.
bool PlaceExtraWordTutorialLevel(std::vector<Puzzle>& puzzles, const PuzzleMaker& maker) {
  const auto target = static_cast<std::size_t>(SeasonPlan::ExtraWordTutorialLevel);
  for (std::size_t i = target; i < static_cast<std::size_t>(SeasonPlan::LevelsPerSeason); ++i) {
    if (maker.CountExtraWords(puzzles[i]) > 0) {
      std::swap(puzzles[target], puzzles[i]);
      return true;
    }
  }
  return false;
}

bool WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) std::cerr << "cannot write " << file << "\n";
  return static_cast<bool>(out);
}

bool WriteContent(const fs::path& folder, const std::vector<TavroWordGame::SeasonGameClass>& seasons,
                  const std::vector<ExtraWordDatabase::PackWordClass>& packs) {
  const fs::path packFolder = folder / TavroWordGame::ContentLoader::ExtraWordsFolderName;
  fs::create_directories(packFolder);
  for (const fs::path& stale : TavroWordGame::ContentLoader::PackFiles(packFolder)) fs::remove(stale);
  if (!WriteFile(folder / TavroWordGame::ContentLoader::SeasonsFileName,
                 TavroWordGame::ContentWriter::SeasonsToJson(seasons))) {
    return false;
  }
  for (std::size_t i = 0; i < packs.size(); ++i) {
    if (!WriteFile(packFolder / kPacks[i].file, TavroWordGame::ContentWriter::PackToText(packs[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  const auto dictionary = WordLists::ReadDictionary(options.dictionary);
  const auto common = WordLists::ReadWordList(options.commonWords);
  const auto blockedList = WordLists::ReadWordList(options.blockedWords);
  const auto twoLetterList = WordLists::ReadWordList(options.twoLetterWords);
  if (!dictionary || !common || !blockedList || !twoLetterList) return 1;

  const std::set<std::u16string> valid = WordLists::ToSet(*dictionary);
  const std::set<std::u16string> blocked = WordLists::ToSet(*blockedList);
  const std::vector<std::u16string> answerWords =
      AnswerWords(*common, valid, blocked, WordLists::ToSet(*twoLetterList));
  const std::vector<std::u16string> extraWords = ExtraWords(*dictionary, blocked);
  std::cout << "dictionary " << dictionary->size() << " forms, common list " << common->size()
            << " words, answer words " << answerWords.size() << ", extra words " << extraWords.size() << "\n";

  PuzzleMaker maker(answerWords, extraWords, SeasonPlan::Seed);
  std::vector<Puzzle> puzzles;
  for (const Tier& tier : SeasonPlan::Tiers()) {
    std::vector<Puzzle> made = maker.MakeTier(tier);
    std::cout << tier.wheelLetters << "-letter wheels: " << made.size() << " of " << tier.levels << " levels\n";
    if (static_cast<int32_t>(made.size()) < tier.levels) {
      std::cerr << "not enough words for the " << tier.wheelLetters << "-letter levels\n";
      return 1;
    }
    puzzles.insert(puzzles.end(), made.begin(), made.end());
  }
  if (!PlaceExtraWordTutorialLevel(puzzles, maker)) {
    std::cerr << "no level of season 0 has an extra word for the extra-word tutorial\n";
    return 1;
  }

  const auto seasons = SeasonPlan::Build(puzzles);
  if (static_cast<int32_t>(seasons.size()) != SeasonPlan::SeasonCount()) {
    std::cerr << "the plan has more seasons than themes\n";
    return 1;
  }
  std::vector<ExtraWordDatabase::PackWordClass> packs(std::size(kPacks));
  for (const auto& word : extraWords) {
    for (std::size_t i = 0; i < std::size(kPacks); ++i) {
      if (word.size() >= kPacks[i].minLength && word.size() <= kPacks[i].maxLength) {
        packs[i].words.push_back(word);
      }
    }
  }

  TavroWordGame::GameContent content;
  content.seasons = seasons;
  content.extraWords.SetPackWords(packs);
  const auto problems = TavroWordGame::ContentChecker().Check(content);
  for (const auto& problem : problems) std::cerr << problem.Describe() << "\n";
  if (!problems.empty()) return 1;

  if (!WriteContent(options.output, seasons, packs)) return 1;
  std::cout << "wrote " << seasons.size() << " seasons, " << puzzles.size() << " levels, "
            << content.extraWords.WordCount() << " extra words to " << options.output << "\n";
  return EXIT_SUCCESS;
}
