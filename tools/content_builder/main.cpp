// Builds the shipped level content (assets/content) from the word review and Debian's Persian
// dictionary. Run by hand after tools/content_builder/fetch-sources.sh; its output is committed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "DictionaryFile.h"
#include "ExtraWordList.h"
#include "MessageLabel.h"
#include "PuzzleMaker.h"
#include "SeasonPlan.h"
#include "WordLists.h"
#include "authoring/ContentWriter.h"
#include "authoring/EditorialChecker.h"
#include "authoring/WordReview.h"
#include "content/ContentChecker.h"
#include "content/ContentLoader.h"
#include "content/ContentStamp.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf.h"

namespace {

using namespace ContentBuilder;
namespace fs = std::filesystem;

// The defaults under build/ and assets/ are relative to the working directory, while the others
// start from directories fixed at compile time. An empty commonWords turns the unreviewed listing
// off.
struct Options {
  fs::path dictionary = "build/content-sources/fa_IR.dic";
  fs::path review = fs::path(TAVRO_CONTENT_BUILDER_DIR) / "word_review.tsv";
  fs::path blockedWords = fs::path(TAVRO_CONTENT_BUILDER_DIR) / "blocked_words.txt";
  fs::path rewardTemplate = fs::path(TAVRO_SOURCE_ASSETS) / "Managers/DatabaseManager.json";
  fs::path output = "assets/content";
  fs::path commonWords;  // optional: list the common words that still want a verdict
  fs::path unreviewed = "build/content-sources/unreviewed.txt";
};

constexpr const char* kUsage =
    "usage: tavro_content_builder [--dic FILE] [--review FILE] [--blocked FILE] [--template FILE]\n"
    "                             [--out FOLDER] [--common FILE [--unreviewed FILE]]\n"
    "Reads the hunspell dictionary that fetch-sources.sh extracts, the word review and the block\n"
    "list, and writes seasons.json with its compiled form and content stamp, and extra_words/ (the\n"
    "text lists and their compiled form) into FOLDER. With --common, also writes the words of that\n"
    "list that the review has not judged yet (to --unreviewed), and the review's words that no source\n"
    "list holds (review-only.txt beside it).\n";

// Maps each option name to the field it fills, so a new path option needs only a new entry. When
// an option is repeated, the last value wins.
bool ParseOptions(int argc, char** argv, Options& options) {
  const std::map<std::string, fs::path*> paths = {
      {"--dic", &options.dictionary},          {"--review", &options.review}, {"--blocked", &options.blockedWords},
      {"--template", &options.rewardTemplate}, {"--out", &options.output},    {"--common", &options.commonWords},
      {"--unreviewed", &options.unreviewed},
  };
  for (int i = 1; i < argc; ++i) {
    const auto it = paths.find(argv[i]);
    // Fails on an unknown name or an option without a value. The value is taken as it stands, so
    // "--dic --out" makes "--out" the dictionary path.
    if (it == paths.end() || i + 1 == argc) return false;
    *it->second = argv[++i];
  }
  return true;
}

// A pack of extra words per range of lengths; a file name sorts in pack order.
struct PackRange {
  // Both bounds are inclusive.
  std::size_t minLength;
  std::size_t maxLength;
  const char* file;
};
// The ranges must cover every length from kMinExtraWordLength to the largest wheel without
// overlapping. main puts a word into each range that holds its length, so a gap would lose words
// silently and an overlap would store them twice.
constexpr PackRange kPacks[] = {{3, 5, "03-05.txt"}, {6, 7, "06-07.txt"}};
constexpr std::size_t kMinExtraWordLength = 3;
constexpr std::size_t kMinAnswerLength = 2;

// Answers, extra words and the unreviewed listing all take their upper length from here, so they
// follow a change to the tiers.
std::size_t LargestWheel() {
  std::size_t largest = 0;
  for (const Tier& tier : SeasonPlan::Tiers()) largest = std::max(largest, static_cast<std::size_t>(tier.wheelLetters));
  return largest;
}

// Answers: accepted words that fit on the largest wheel.
std::vector<std::u16string> AnswerWords(const TavroWordGame::WordReview& review, std::size_t maxLength) {
  // Keeps the order of AcceptedWords. The seeded shuffles in PuzzleMaker start from that order, so
  // sorting differently here would produce other levels.
  std::vector<std::u16string> answers;
  for (auto& word : review.AcceptedWords()) {
    if (word.size() >= kMinAnswerLength && word.size() <= maxLength) answers.push_back(std::move(word));
  }
  return answers;
}

// The number of extra words the first reward asks for, as the player database's template
// authors it; the tutorial tells it.
std::optional<int32_t> ExtraWordsForFirstReward(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // With exceptions off, broken JSON comes back as a discarded value. A file that cannot be opened
  // reads as empty input and ends the same way.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    std::cerr << "cannot read " << file << "\n";
    return std::nullopt;
  }
  std::optional<int32_t> count;
  // Searches depth first for the first ExtraWordReward whose first step has a positive count,
  // wherever it is nested. It is a std::function because the lambda calls itself. nlohmann::json
  // keeps object keys sorted, so among several matches key order decides, not the order in the
  // file.
  const std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& node) {
    // Ends the sibling loops of the outer calls quickly once a nested call has found the count.
    if (count) return;
    if (node.is_object()) {
      const auto reward = node.find("ExtraWordReward");
      if (reward != node.end() && reward->is_object() && reward->contains("Steps") && (*reward)["Steps"].is_array() &&
          !(*reward)["Steps"].empty() && (*reward)["Steps"][0].value("count", 0) > 0) {
        count = (*reward)["Steps"][0]["count"].get<int32_t>();
        return;
      }
    }
    if (node.is_structured()) {
      for (const auto& child : node) find(child);
    }
  };
  find(json);
  if (!count) std::cerr << file << " authors no ExtraWordReward step\n";
  return count;
}

// Replaces an existing file. One test after the write also covers a failed open, since a stream
// that did not open stays failed.
bool WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) std::cerr << "cannot write " << file << "\n";
  return static_cast<bool>(out);
}

// The words of the common list that want a verdict, and beside them the review's words that no
// source list holds: everyday words a reader added while tracing the shipped wheels.
bool WriteUnreviewed(const Options& options, const TavroWordGame::WordReview& review,
                     const std::vector<std::u16string>& dictionary, std::size_t maxLength) {
  const auto common = WordLists::ReadWordList(options.commonWords);
  if (!common) return false;
  std::string text;
  std::size_t count = 0;
  for (const auto& word : *common) {
    // Uses the same length limits as AnswerWords, so only words that could become answers are
    // listed. A word the review has refused counts as judged, because Find looks for an entry and
    // not for acceptance.
    if (word.size() >= kMinAnswerLength && word.size() <= maxLength && review.Find(word) == nullptr) {
      text += engine::Utf16ToUtf8(word) + "\n";
      ++count;
    }
  }
  std::string added;
  std::size_t addedCount = 0;
  for (const auto& entry : review.Entries()) {
    // Binary search relies on WordLists returning sorted lists. A word is reported only when both
    // sources lack it.
    if (!std::binary_search(common->begin(), common->end(), entry.word) &&
        !std::binary_search(dictionary.begin(), dictionary.end(), entry.word)) {
      added += engine::Utf16ToUtf8(entry.word) + "\n";
      ++addedCount;
    }
  }
  const fs::path addedFile = options.unreviewed.parent_path() / "review-only.txt";
  std::cout << count << " words of the common list want a verdict: " << options.unreviewed.string() << "\n"
            << addedCount << " words of the review are in no source list: " << addedFile.string() << "\n";
  return WriteFile(options.unreviewed, text) && WriteFile(addedFile, added);
}

// The extra-word tutorial asks the player to find an extra word, so its level must have one that
// anyone would find. Small wheels often give every such word as an answer; then a level with
// answers to spare leaves one of its words of three letters or more to be found as an extra. The
// level comes from the first tier's, so that the wheels still grow level by level, and the two
// tutorial levels before it keep theirs.
bool PlaceExtraWordTutorialLevel(std::vector<Puzzle>& puzzles, const PuzzleMaker& maker, const Tier& firstTier) {
  // Tries two passes over the same candidates: first a level that already leaves an extra word,
  // then one that can give up an answer. It must run before SeasonPlan::Build, which assigns the
  // tutorial by position.
  const auto target = static_cast<std::size_t>(SeasonPlan::ExtraWordTutorialLevel);
  const auto tierEnd = std::min(static_cast<std::size_t>(firstTier.levels), puzzles.size());
  std::vector<std::size_t> order;
  for (std::size_t i = target; i < tierEnd; ++i) order.push_back(i);
  // Counts down from the level before the target and stops at 2, leaving levels 0 and 1 alone.
  // With a target of 4 and a tier of five levels, the order is 4, 3, 2.
  for (std::size_t i = std::min(target, tierEnd); i-- > 2;) order.push_back(i);
  for (const std::size_t i : order) {
    if (maker.CountEverydayExtraWords(puzzles[i]) > 0) {
      // The displaced puzzle takes the other's place, so no level is lost. When the target itself
      // qualifies, the swap changes nothing.
      std::swap(puzzles[target], puzzles[i]);
      return true;
    }
  }
  for (const std::size_t i : order) {
    auto& answers = puzzles[i].answers;
    // Only a level above the tier's minimum may lose an answer: with a minimum of 3, it needs at
    // least 4.
    if (static_cast<int32_t>(answers.size()) <= firstTier.minAnswers) continue;
    // MakeTier sorts answers from shortest to longest, so searching from the back gives up the
    // longest suitable one. The base word stays, as it defines the wheel.
    const auto spare = std::find_if(answers.rbegin(), answers.rend(), [&](const std::u16string& answer) {
      return answer != puzzles[i].base && answer.size() >= kMinExtraWordLength;
    });
    if (spare == answers.rend()) continue;
    // A reverse iterator's base() points one past its element, hence the step before converting.
    // With four answers and the spare at index 2, next(spare).base() is end - 2, which is index 2
    // again.
    answers.erase(std::next(spare).base());
    std::swap(puzzles[target], puzzles[i]);
    return true;
  }
  return false;
}

// The order matters: the compiled dictionary is made from the pack folder, so the text packs must
// be there first, and the stamp comes last, when the content is complete. The first failure stops
// the remaining steps.
bool WriteContent(const fs::path& folder, const std::vector<TavroWordGame::SeasonGameClass>& seasons,
                  const std::vector<ExtraWordDatabase::PackWordClass>& packs) {
  const fs::path packFolder = folder / TavroWordGame::ContentLoader::ExtraWordsFolderName;
  // Also creates the output folder itself, which seasons.json needs.
  fs::create_directories(packFolder);
  // Packs of an earlier run are removed first; otherwise a file whose name is no longer in kPacks
  // would remain beside the new ones.
  for (const fs::path& stale : TavroWordGame::ContentLoader::PackFiles(packFolder)) fs::remove(stale);
  if (!WriteFile(folder / TavroWordGame::ContentLoader::SeasonsFileName,
                 TavroWordGame::ContentWriter::SeasonsToJson(seasons))) {
    return false;
  }
  // Pack i is written under the name in kPacks[i], so packs must keep that order and be no longer
  // than the table.
  for (std::size_t i = 0; i < packs.size(); ++i) {
    if (!WriteFile(packFolder / kPacks[i].file, TavroWordGame::ContentWriter::PackToText(packs[i]))) {
      return false;
    }
  }
  if (!WriteCompiledDictionary(packFolder)) return false;
  // The content passed the checker before it was written.
  std::string error;
  if (!TavroWordGame::ContentStamp::StampCheckedContent(folder, error)) {
    std::cerr << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

// Returns 2 for bad arguments and 1 for any later failure it reports. Nothing in the output folder
// is touched until all checks have passed; only the optional review listings are written earlier.
int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  const auto dictionary = WordLists::ReadDictionary(options.dictionary);
  const auto blocked = WordLists::ReadWordList(options.blockedWords);
  auto review = TavroWordGame::WordReview::Load(options.review);
  const auto extraWordsForReward = ExtraWordsForFirstReward(options.rewardTemplate);
  if (!review.Ok()) std::cerr << review.Error().Describe() << "\n";
  // Tested after all four sources have been tried, so one run can report several problems. The
  // values are dereferenced freely from here on.
  if (!dictionary || !blocked || !review.Ok() || !extraWordsForReward) return 1;

  const std::size_t largestWheel = LargestWheel();
  // Comes before the puzzles are made, so the listing is available even when there are too few
  // accepted words to finish the build.
  if (!options.commonWords.empty() && !WriteUnreviewed(options, review.Value(), *dictionary, largestWheel)) return 1;

  const std::vector<std::u16string> answerWords = AnswerWords(review.Value(), largestWheel);
  ExtraWordList::Rejections rejections;
  std::vector<std::string> errors;
  const std::vector<std::u16string> extraWords = ExtraWordList::Build(
      *dictionary, review.Value(), *blocked, kMinExtraWordLength, largestWheel, rejections, errors);
  for (const auto& error : errors) std::cerr << error << "\n";
  if (!errors.empty()) return 1;
  std::cout << "dictionary " << dictionary->size() << " forms, review " << review.Value().Entries().size()
            << " words, answer words " << answerWords.size() << ", extra words " << extraWords.size()
            << " (left out: " << rejections.refused << " refused, " << rejections.hamza << " without their hamza, "
            << rejections.blocked << " blocked, " << rejections.glued << " glued forms)\n";

  // One maker serves all tiers, since it remembers used wheels, letter pairs and answer counts
  // across them. The limit on repeats is the checker's own constant.
  PuzzleMaker maker(answerWords, SeasonPlan::Seed,
                    static_cast<int32_t>(TavroWordGame::EditorialChecker::MaxTimesAnswered));
  std::vector<Puzzle> puzzles;
  const int32_t levelsPerSeason = SeasonPlan::LevelsPerSeason;
  // A copy, because the open-ended tier's level count is filled in below.
  for (Tier tier : SeasonPlan::Tiers()) {
    const bool asManyAsTheWordsAllow = tier.levels == 0;
    if (asManyAsTheWordsAllow) {
      // As many whole seasons as the wheels allow and the themes name.
      const int32_t seasonsLeft = SeasonPlan::ThemeCount() - static_cast<int32_t>(puzzles.size()) / levelsPerSeason;
      // CountWheels is only an upper bound, as MakeTier may pass over wheels whose words are used
      // up. After 1440 levels 28 themes remain, so 530 wheels give min(26, 28) * 20 = 520 levels.
      tier.levels = std::min(maker.CountWheels(tier) / levelsPerSeason, seasonsLeft) * levelsPerSeason;
    }
    // May hold fewer levels than asked. If the last tier yields 507 after 1440, the total of 1947
    // is 7 past a whole season, and the trim below keeps 500.
    std::vector<Puzzle> made = maker.MakeTier(tier);
    // The last tier ends the game on a whole season.
    if (asManyAsTheWordsAllow)
      made.resize(made.size() - (puzzles.size() + made.size()) % static_cast<std::size_t>(levelsPerSeason));
    std::cout << tier.wheelLetters << "-letter wheels: " << made.size() << " of " << tier.levels << " levels\n";
    // A tier of fixed size must be full, or every later level would move to an earlier place. The
    // open-ended tier may fall short but not be empty.
    if (made.empty() || (!asManyAsTheWordsAllow && static_cast<int32_t>(made.size()) < tier.levels)) {
      std::cerr << "not enough words for the " << tier.wheelLetters << "-letter levels\n";
      return 1;
    }
    puzzles.insert(puzzles.end(), made.begin(), made.end());
  }
  if (!PlaceExtraWordTutorialLevel(puzzles, maker, SeasonPlan::Tiers().front())) {
    std::cerr << "no level of season 0 has an extra word for the extra-word tutorial\n";
    return 1;
  }

  // The tutorial messages are laid out for the label that shows them, measured with the game's fonts.
  engine::Paths::SetAssetsDir(TAVRO_SOURCE_ASSETS);
  std::string labelError;
  const std::unique_ptr<MessageLabel> messageLabel = MessageLabel::Read(TAVRO_SOURCE_ASSETS, labelError);
  if (!messageLabel) {
    std::cerr << labelError << "\n";
    return 1;
  }
  const auto seasons = SeasonPlan::Build(puzzles, *extraWordsForReward,
                                         [&](std::u16string_view row) { return messageLabel->RowFits(row); });
  // Rows that each fit the width can still be too tall together, so the whole message is measured
  // as well. All overflowing messages are reported before the build stops.
  bool messagesFit = true;
  for (const auto& season : seasons)
    for (const auto& level : season.Levels)
      if (const auto overflow = level.msgTutorial.empty() ? std::nullopt : messageLabel->Overflow(level.msgTutorial)) {
        std::cerr << "the tutorial message of level " << engine::Utf16ToUtf8(level.name) << " " << *overflow << "\n";
        messagesFit = false;
      }
  if (!messagesFit) return 1;
  // Runs parallel to kPacks: a word of five letters goes to pack 0, one of six to pack 1.
  std::vector<ExtraWordDatabase::PackWordClass> packs(std::size(kPacks));
  for (const auto& word : extraWords) {
    for (std::size_t i = 0; i < std::size(kPacks); ++i) {
      if (word.size() >= kPacks[i].minLength && word.size() <= kPacks[i].maxLength) {
        packs[i].words.push_back(word);
      }
    }
  }

  // Assembled in memory so that both checkers see the content before any of it reaches the disk.
  TavroWordGame::GameContent content;
  content.seasons = seasons;
  content.extraWords.SetPackWords(packs);
  auto problems = TavroWordGame::ContentChecker().Check(content);
  const auto editorial = TavroWordGame::EditorialChecker().Check(content, review.Value());
  // The findings of both checkers are joined so that one run shows them all, and a single one
  // prevents writing.
  problems.insert(problems.end(), editorial.begin(), editorial.end());
  for (const auto& problem : problems) std::cerr << problem.Describe() << "\n";
  if (!problems.empty()) return 1;

  if (!WriteContent(options.output, seasons, packs)) return 1;
  std::cout << "wrote " << seasons.size() << " seasons, " << puzzles.size() << " levels, "
            << content.extraWords.WordCount() << " extra words to " << options.output << "\n";
  return EXIT_SUCCESS;
}
