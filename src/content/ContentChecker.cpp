/*
 * Checks loaded game content against the limits of the board, collecting problems instead of
 * stopping at the first. Check runs the seasons and then the extra words; CheckSeason hands each
 * level to CheckLevel, which leaves the answers and the wheel to CheckAnswers and CheckWheel. The
 * list of problems is passed down by reference and grows through Add, each entry with a path such
 * as Seasons[0].Levels[2].answers[1] that says where to look. The checker keeps only its limits
 * between calls, so a result does not depend on earlier ones.
 */
#include "content/ContentChecker.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Utf.h"

namespace TavroWordGame {
namespace {

// Appended rather than "\"" + text: g++ 12 at -O3 reports a false overflow in the latter.
std::string Quote(std::u16string_view text) { return std::string("\"").append(engine::Utf16ToUtf8(text)).append("\""); }

// Four hex digits, highest first, with leading zeros kept: shifts 12, 8, 4 and 0 turn 0x064A into
// U+064A.
std::string Hex(char16_t c) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text = "U+";
  for (int shift = 12; shift >= 0; shift -= 4) text += digits[(c >> shift) & 0xF];
  return text;
}

// Letters that a label must never be given unshaped: the Arabic block's letters, whose joined
// display forms live in the presentation-form blocks.
bool IsUnshapedArabicLetter(char16_t c) {
  // Shaped text in presentation forms, U+FB50 and up, lies above these ranges and so passes, as do
  // Latin letters and digits below them.
  return (c >= 0x0621 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D5) || c == 0x06EE || c == 0x06EF ||
         (c >= 0x06FA && c <= 0x06FF);
}

// Characters a wheel letter or a traced word can never hold: spacing and control characters,
// invisible joiners and direction marks, diacritics, the Arabic forms of yeh and kaf (the game
// spells with the Persian ones), presentation forms (answers are plain letters) and U+FFFD.
bool IsBadWordCharacter(char16_t c) {
  if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xA0)) return true;
  // Arabic kaf, two forms of yeh, and the tatweel, a stroke that only stretches a word. They sit
  // among the ordinary letters of the block, so the range tests below would let them through.
  if (c == 0x0643 || c == 0x064A || c == 0x0649 || c == 0x0640) return true;
  if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) return true;
  // Among these is the zero-width non-joiner U+200C, which Persian text often holds unseen inside
  // a word.
  if ((c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x2066 && c <= 0x2069)) {
    return true;
  }
  // The second range ends at U+FEFF, so a byte order mark left at the start of a text is caught
  // here as well.
  if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  return c == 0xFFFD;
}

void Add(std::vector<ContentProblem>& problems, ContentProblemKind kind, std::string where, std::string message) {
  problems.push_back(ContentProblem{kind, std::move(where), std::move(message)});
}

void CheckWordCharacters(std::u16string_view word, const std::string& where, const char* what,
                         std::vector<ContentProblem>& problems) {
  // Only the first bad character is reported; a second one shows up once the first is gone. An
  // empty word has none and passes, its length being for the callers to judge.
  const auto bad = std::find_if(word.begin(), word.end(), IsBadWordCharacter);
  if (bad != word.end()) {
    Add(problems, ContentProblemKind::BadCharacter, where,
        std::string(what) + " " + Quote(word) + " holds " + Hex(*bad) + ", which no wheel letter can be");
  }
}

void CheckDisplayForm(std::u16string_view text, const std::string& where, const char* what,
                      std::vector<ContentProblem>& problems) {
  // An empty text passes, so a level without a msgTutorial gives no problem here.
  if (std::any_of(text.begin(), text.end(), IsUnshapedArabicLetter)) {
    Add(problems, ContentProblemKind::NotDisplayForm, where,
        std::string(what) + " " + Quote(text) +
            " is not in display form: labels show it unshaped (store it shaped, in visual order)");
  }
}

void CheckReward(int32_t reward, const std::string& where, std::vector<ContentProblem>& problems) {
  if (reward < 0) {
    Add(problems, ContentProblemKind::NegativeReward, where, "rewardCoin is negative: " + std::to_string(reward));
  }
}

// Where a tutorial kind can run: season 0, at this level index.
int32_t TutorialLevelIndex(TutorialType type) {
  // The -1 below equals no level index, so a kind without a place of its own would be reported
  // wherever it stood.
  switch (type) {
    case TutorialType::ShowAnswer:
      return 0;
    case TutorialType::ShowHint:
      return 1;
    case TutorialType::ShowExtraWordReward:
      return 4;
    case TutorialType::Nothing:
      break;
  }
  return -1;
}

const char* TutorialName(TutorialType type) {
  switch (type) {
    case TutorialType::ShowAnswer:
      return "ShowAnswer";
    case TutorialType::ShowHint:
      return "ShowHint";
    case TutorialType::ShowExtraWordReward:
      return "ShowExtraWordReward";
    case TutorialType::Nothing:
      break;
  }
  return "Nothing";
}

std::map<char16_t, int32_t> CountLetters(std::u16string_view text) {
  std::map<char16_t, int32_t> counts;
  for (char16_t c : text) ++counts[c];
  return counts;
}

}  // namespace

ContentChecker::ContentChecker(BoardLimits board) : limits(std::move(board)) {}

std::vector<ContentProblem> ContentChecker::Check(const GameContent& content) const {
  std::vector<ContentProblem> problems = CheckSeasons(content.seasons);
  // packFiles must be in the order of the packs, as names are matched to packs by index alone.
  std::vector<ContentProblem> wordProblems = CheckExtraWords(content.extraWords, content.packFiles);
  problems.insert(problems.end(), std::make_move_iterator(wordProblems.begin()),
                  std::make_move_iterator(wordProblems.end()));
  return problems;
}

std::vector<ContentProblem> ContentChecker::CheckSeasons(const std::vector<SeasonGameClass>& seasons) const {
  std::vector<ContentProblem> problems;
  if (seasons.empty()) {
    Add(problems, ContentProblemKind::NoSeasons, "Seasons", "there is no season to play");
  }
  for (std::size_t s = 0; s < seasons.size(); ++s) {
    CheckSeason(seasons[s], static_cast<int32_t>(s), problems);
  }
  return problems;
}

void ContentChecker::CheckSeason(const SeasonGameClass& season, int32_t seasonIndex,
                                 std::vector<ContentProblem>& problems) const {
  const std::string where = "Seasons[" + std::to_string(seasonIndex) + "]";
  if (season.Levels.empty()) {
    Add(problems, ContentProblemKind::SeasonWithoutLevels, where, "the season has no level");
  }
  CheckReward(season.rewardCoin, where, problems);
  CheckDisplayForm(season.name, where, "name", problems);

  // Keyed by the sorted answers, so the order they are given in makes no difference: {b, a}
  // repeats {a, b}. The value is the first level with that set, and emplace leaves it in place, so
  // a third copy names the first level and not the second. Levels are compared within one season
  // only.
  std::map<std::vector<std::u16string>, std::size_t> answerSets;
  for (std::size_t l = 0; l < season.Levels.size(); ++l) {
    const LevelDataClass& level = season.Levels[l];
    const std::string levelWhere = where + ".Levels[" + std::to_string(l) + "]";
    CheckLevel(level, seasonIndex, static_cast<int32_t>(l), levelWhere, problems);

    std::vector<std::u16string> answerSet = level.answers;
    std::sort(answerSet.begin(), answerSet.end());
    const auto [first, inserted] = answerSets.emplace(std::move(answerSet), l);
    if (!inserted) {
      Add(problems, ContentProblemKind::RepeatedAnswerSet, levelWhere,
          "has the same answers as Levels[" + std::to_string(first->second) + "]");
    }
  }
}

void ContentChecker::CheckLevel(const LevelDataClass& level, int32_t seasonIndex, int32_t levelIndex,
                                const std::string& where, std::vector<ContentProblem>& problems) const {
  CheckReward(level.rewardCoin, where, problems);
  CheckDisplayForm(level.name, where, "name", problems);
  CheckDisplayForm(level.msgTutorial, where, "msgTutorial", problems);
  CheckAnswers(level, where, problems);
  CheckWheel(level, where, problems);

  // The place is tested before the message, so a tutorial that fails both gives one problem.
  // ShowHint, for instance, belongs to season 0, level 1, both counted from 0.
  if (level.tutorialType != TutorialType::Nothing) {
    const int32_t expectedLevel = TutorialLevelIndex(level.tutorialType);
    if (seasonIndex != 0 || levelIndex != expectedLevel) {
      Add(problems, ContentProblemKind::MisplacedTutorial, where,
          std::string("tutorial ") + TutorialName(level.tutorialType) + " runs only on season 0, level " +
              std::to_string(expectedLevel));
    } else if (level.msgTutorial.empty()) {
      Add(problems, ContentProblemKind::MisplacedTutorial, where,
          std::string("tutorial ") + TutorialName(level.tutorialType) + " never runs without a msgTutorial");
    }
  }
}

void ContentChecker::CheckAnswers(const LevelDataClass& level, const std::string& where,
                                  std::vector<ContentProblem>& problems) const {
  const auto count = static_cast<int32_t>(level.answers.size());
  // Without answers the checks below have nothing to look at, so one problem is enough.
  if (count == 0) {
    Add(problems, ContentProblemKind::NoAnswers, where, "the level has no answer");
    return;
  }
  // The count first chooses the grid and is then held to that grid's rows. With the default
  // limits, 6 answers go to the two-column grid and fit its 10 rows, while 11 are too many for it.
  const bool dual = count > SingleLineMaxAnswers;
  const int32_t rows = dual ? limits.dualLineRows : limits.singleLineRows;
  if (count > rows) {
    Add(problems, ContentProblemKind::TooManyAnswers, where,
        std::to_string(count) + " answers, but the " + (dual ? "two-column" : "one-column") + " grid has " +
            std::to_string(rows) + " rows");
  }

  // Holds views into level.answers, which nothing changes during the loop. The later copy of an
  // answer is the one reported.
  std::set<std::u16string_view> seen;
  for (std::size_t i = 0; i < level.answers.size(); ++i) {
    const std::u16string& answer = level.answers[i];
    const std::string answerWhere = where + ".answers[" + std::to_string(i) + "]";
    const auto length = static_cast<int32_t>(answer.size());
    if (length < 1 || length > limits.lineOfItemsCount) {
      Add(problems, ContentProblemKind::AnswerLength, answerWhere,
          "answer " + Quote(answer) + " has " + std::to_string(length) + " letters; a grid row holds 1 to " +
              std::to_string(limits.lineOfItemsCount));
    }
    if (!seen.insert(answer).second) {
      Add(problems, ContentProblemKind::RepeatedAnswer, answerWhere,
          "answer " + Quote(answer) + " is given twice, so the level can never end");
    }
    CheckWordCharacters(answer, answerWhere, "answer", problems);
  }
}

void ContentChecker::CheckWheel(const LevelDataClass& level, const std::string& where,
                                std::vector<ContentProblem>& problems) const {
  // The added letters are checked on their own, so that a bad one is reported at the field that
  // holds it.
  CheckWordCharacters(level.duplicateWords, where + ".duplicateWords", "duplicateWords", problems);

  const std::u16string wheel = level.WheelLetters();
  const auto letterCount = static_cast<int32_t>(wheel.size());
  // The count needs both a layout and enough letter items to fill it. By default 3 to 7 letters
  // have a layout and 7 items exist, so a wheel of 2 fails the first test and one of 8 fails both.
  const bool hasLayout = std::find(limits.wheelLayoutCounts.begin(), limits.wheelLayoutCounts.end(), letterCount) !=
                         limits.wheelLayoutCounts.end();
  if (!hasLayout || letterCount > limits.wordsCount) {
    Add(problems, ContentProblemKind::WheelLetterCount, where,
        "the wheel " + Quote(wheel) + " has " + std::to_string(letterCount) +
            " letters, which no wheel layout of the board serves");
  }
  // Tracing plays letter clip n for a guess of n letters, so a guess of the whole wheel needs one more.
  if (letterCount >= limits.letterSounds) {
    // With the default 10 sounds the clips run from 0 to 9: a wheel of 9 letters passes, and one
    // of 10 would ask for clip 10.
    Add(problems, ContentProblemKind::TooFewLetterSounds, where,
        "the wheel " + Quote(wheel) + " has " + std::to_string(letterCount) + " letters, but there are only " +
            std::to_string(limits.letterSounds) + " letter sounds for guesses of up to " +
            std::to_string(limits.letterSounds - 1) + " letters");
  }

  // Each letter item serves once per traced word, so every answer must fit in the wheel's letters.
  const std::map<char16_t, int32_t> onWheel = CountLetters(wheel);
  for (std::size_t i = 0; i < level.answers.size(); ++i) {
    // Compares the number of copies and not mere presence: an answer with a letter twice, on a
    // wheel that holds it once, gives needed 2 and held 1 and is reported. Each letter in short
    // supply gets its own problem.
    for (const auto& [letter, needed] : CountLetters(level.answers[i])) {
      const auto it = onWheel.find(letter);
      const int32_t held = it == onWheel.end() ? 0 : it->second;
      if (held < needed) {
        Add(problems, ContentProblemKind::MissingLetterCopies, where + ".answers[" + std::to_string(i) + "]",
            "answer " + Quote(level.answers[i]) + " needs " + std::to_string(needed) + " of " +
                Quote(std::u16string(1, letter)) + " but the wheel holds " + std::to_string(held) +
                ": add the copies to duplicateWords");
      }
    }
  }
}

std::vector<ContentProblem> ContentChecker::CheckExtraWords(const ExtraWordDatabase& database,
                                                            const std::vector<std::string>& packNames) const {
  std::vector<ContentProblem> problems;
  const auto& packs = database.PackWords();
  for (std::size_t p = 0; p < packs.size(); ++p) {
    // Having fewer names than packs is allowed: packs past the end of the names go by their index.
    const std::string pack =
        p < packNames.size() ? "extra_words/" + packNames[p] : "PackWords[" + std::to_string(p) + "]";
    const auto& words = packs[p].words;
    for (std::size_t w = 0; w < words.size(); ++w) {
      // Word numbers start at 1 here, unlike the indices in brackets.
      const std::string where = pack + " word " + std::to_string(w + 1);
      if (static_cast<int32_t>(words[w].size()) < MinExtraWordLength) {
        Add(problems, ContentProblemKind::ShortExtraWord, where,
            "extra word " + Quote(words[w]) + " is shorter than " + std::to_string(MinExtraWordLength) +
                " letters and can never count");
      }
      CheckWordCharacters(words[w], where, "extra word", problems);
    }
  }
  return problems;
}

}  // namespace TavroWordGame
