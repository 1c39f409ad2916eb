/*
 * Holds finished game content against the word review and gathers what an editor should look at.
 * Check walks the seasons once, testing wheels, answers and the accepted words each wheel spells,
 * then hands the seasons to CheckClimb, which judges how wheel sizes grow; both append to the same
 * problem list. RefusedWordsOnWheels is a separate report in the other direction, listing review
 * words that wheels happen to spell. Both entry points build a WordsByLetters index first and
 * query it for each level. Sorted letters serve as the common key, so wheels and words match
 * whatever the order of their letters.
 */
#include "authoring/EditorialChecker.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Utf.h"

namespace TavroWordGame {
namespace {

using Kind = ContentProblemKind;

// Appended rather than "\"" + text: g++ 12 at -O3 reports a false overflow in the latter.
std::string Quote(std::u16string_view text) {
  std::string quoted = "\"";
  quoted += engine::Utf16ToUtf8(text);
  quoted += '"';
  return quoted;
}

void Add(std::vector<ContentProblem>& problems, Kind kind, std::string where, std::string message) {
  problems.push_back(ContentProblem{kind, std::move(where), std::move(message)});
}

// Anagrams share one key and repeated letters are kept: "tab" and "bat" both give "abt", "noon"
// gives "nnoo".
std::u16string Sorted(std::u16string_view text) {
  std::u16string letters(text);
  std::sort(letters.begin(), letters.end());
  return letters;
}

// Review entries of three letters or more by their letters in sorted order: a wheel spells a word
// when the word's sorted letters are a sub-multiset of the wheel's, and a wheel of n letters has at
// most 2^n of those.
class WordsByLetters {
 public:
  // The index keeps the addresses of the review's entries, not copies, so the review has to
  // outlive it unchanged.
  WordsByLetters(const WordReview& review, const std::function<bool(const WordReview::Entry&)>& keep) {
    for (const auto& entry : review.Entries()) {
      if (keep(entry) && static_cast<int32_t>(entry.word.size()) >= EditorialChecker::MinEverydayWordLength) {
        byLetters[Sorted(entry.word)].push_back(&entry);
      }
    }
  }

  // Tries each subset of the wheel's letters as a bit mask and looks it up in the index. For the
  // wheel "tabs", sorted "abst", mask 1011 in binary picks letters 0, 1 and 3, "abt", and so finds
  // "bat" and "tab".
  std::vector<const WordReview::Entry*> SpelledBy(std::u16string_view wheel) const {
    const std::u16string letters = Sorted(wheel);
    // A wheel with a repeated letter reaches the same subset through several masks: in "aabc"
    // either a gives "abc". The set keeps one of them, so no entry is returned twice, and its
    // order makes the result repeatable.
    std::set<std::u16string> subsets;
    // Bounds the loop at 65535 masks and keeps the shift within 32 bits; of a longer wheel only
    // the first 16 sorted letters take part.
    const std::size_t n = std::min<std::size_t>(letters.size(), 16);
    for (uint32_t mask = 1; mask < (1u << n); ++mask) {
      if (std::popcount(mask) < EditorialChecker::MinEverydayWordLength) continue;
      std::u16string subset;
      for (std::size_t i = 0; i < n; ++i) {
        // Letters are taken in ascending position from a sorted string, so the subset is already a
        // valid key.
        if (mask & (1u << i)) subset.push_back(letters[i]);
      }
      subsets.insert(std::move(subset));
    }
    std::vector<const WordReview::Entry*> words;
    for (const auto& subset : subsets) {
      const auto it = byLetters.find(subset);
      if (it != byLetters.end()) words.insert(words.end(), it->second.begin(), it->second.end());
    }
    return words;
  }

 private:
  std::unordered_map<std::u16string, std::vector<const WordReview::Entry*>> byLetters;
};

void CheckClimb(const std::vector<SeasonGameClass>& seasons, std::vector<ContentProblem>& problems) {
  // answers and levels per wheel size, over the game
  std::map<std::size_t, std::pair<std::size_t, std::size_t>> answersBySize;
  for (std::size_t s = 0; s < seasons.size(); ++s) {
    const std::string where = "Seasons[" + std::to_string(s) + "]";
    std::size_t bigWheels = 0;
    const auto& levels = seasons[s].Levels;
    for (std::size_t l = 0; l < levels.size(); ++l) {
      const std::size_t size = levels[l].WheelLetters().size();
      auto& [answers, count] = answersBySize[size];
      answers += levels[l].answers.size();
      ++count;
      if (size >= EditorialChecker::LaterSeasonsWheel) ++bigWheels;
      const std::string levelWhere = where + ".Levels[" + std::to_string(l) + "]";
      // The branches exclude one another, so a level gets at most one size problem.
      if (s == 0 && l < EditorialChecker::FirstSeasonSmallLevels && size != EditorialChecker::FirstSeasonWheel) {
        Add(problems, Kind::Climb, levelWhere,
            "the first season opens on wheels of 3 letters, this one has " + std::to_string(size));
      } else if (s == 0 && l >= EditorialChecker::FirstSeasonSmallLevels &&
                 size != EditorialChecker::SecondSeasonWheel) {
        Add(problems, Kind::Climb, levelWhere,
            "the first season climbs to wheels of 4 letters after its first " +
                std::to_string(EditorialChecker::FirstSeasonSmallLevels) + " levels, this one has " +
                std::to_string(size));
      } else if (s > 0 && size < EditorialChecker::SecondSeasonWheel) {
        Add(problems, Kind::Climb, levelWhere,
            "wheels of " + std::to_string(size) + " letters belong to the first season only");
      }
    }
    // Exactly half is not enough: 10 big wheels of 20 are reported, 11 are not.
    if (s >= EditorialChecker::LaterSeasonsFrom && bigWheels * 2 <= levels.size()) {
      Add(problems, Kind::Climb, where,
          "only " + std::to_string(bigWheels) + " of " + std::to_string(levels.size()) +
              " wheels have five letters or more; from the third season on most do");
    }
  }
  // Bigger wheels ask for more answers on average (compared as answers × levels, exactly).
  const std::pair<std::size_t, std::size_t>* smaller = nullptr;
  std::size_t smallerSize = 0;
  for (const auto& [size, tally] : answersBySize) {
    // Cross-multiplying avoids rounding. With 10 answers over 5 smaller wheels and 9 over 6 bigger
    // ones, 9 × 5 = 45 is less than 10 × 6 = 60, so the drop from 2 to 1.5 is reported; equal
    // averages pass. Each size is compared with the next smaller one that occurs.
    if (smaller != nullptr && tally.first * smaller->second < smaller->first * tally.second) {
      Add(problems, Kind::Climb, "Seasons",
          std::to_string(size) + "-letter wheels have fewer answers on average than " + std::to_string(smallerSize) +
              "-letter ones");
    }
    smaller = &tally;
    smallerSize = size;
  }
}

}  // namespace

std::vector<ContentProblem> EditorialChecker::Check(const GameContent& content, const WordReview& review) const {
  std::vector<ContentProblem> problems;
  const WordsByLetters everyday(review, [](const WordReview::Entry& entry) { return entry.Accepted(); });
  std::map<std::u16string, std::pair<std::size_t, std::string>> timesAnswered;  // with the first place
  for (std::size_t s = 0; s < content.seasons.size(); ++s) {
    const std::string where = "Seasons[" + std::to_string(s) + "]";
    // These two start afresh with each season, so a wheel or pair may return in a later one, while
    // timesAnswered runs on over the whole game.
    std::map<std::u16string, std::size_t> wheels;
    std::map<std::u16string, std::size_t> shortPairs;
    const auto& levels = content.seasons[s].Levels;
    for (std::size_t l = 0; l < levels.size(); ++l) {
      const LevelDataClass& level = levels[l];
      const std::string levelWhere = where + ".Levels[" + std::to_string(l) + "]";
      const std::u16string wheel = level.WheelLetters();

      // emplace leaves an existing entry alone, so a third copy of a wheel is also reported
      // against the first level that had it.
      const auto [first, inserted] = wheels.emplace(Sorted(wheel), l);
      if (!inserted) {
        Add(problems, Kind::RepeatedWheel, levelWhere,
            "has the wheel of Levels[" + std::to_string(first->second) + "]: " + Quote(wheel));
      }
      // Collected per level before the season's map is touched, so two answers made of the same
      // two letters in one level do not count as a repeat.
      std::set<std::u16string> pairsHere;
      for (std::size_t a = 0; a < level.answers.size(); ++a) {
        const std::u16string& answer = level.answers[a];
        const std::string answerWhere = levelWhere + ".answers[" + std::to_string(a) + "]";
        if (!review.IsAccepted(answer)) {
          const WordReview::Entry* entry = review.Find(answer);
          Add(problems, Kind::UnacceptedAnswer, answerWhere,
              "answer " + Quote(answer) +
                  (entry == nullptr ? " has no verdict in the word review"
                                    : " is refused by the word review (" +
                                          std::string(WordReview::ReasonName(entry->reason)) + ")"));
        }
        if (answer.size() == 2) pairsHere.insert(Sorted(answer));
        auto& [times, firstWhere] = timesAnswered[answer];
        if (times++ == 0) firstWhere = answerWhere;
        // Equality rather than "greater than" reports a word once: with a limit of 3, say, the
        // fourth use is reported and the fifth is silent.
        if (times == MaxTimesAnswered + 1) {
          Add(problems, Kind::OverusedAnswer, answerWhere,
              "answer " + Quote(answer) + " is asked more than " + std::to_string(MaxTimesAnswered) +
                  " times in the game (first at " + firstWhere + ")");
        }
      }
      for (const auto& pair : pairsHere) {
        const auto [used, fresh] = shortPairs.emplace(pair, l);
        if (!fresh) {
          Add(problems, Kind::RepeatedShortPair, levelWhere,
              "a two-letter answer of " + Quote(pair) + " already stands in Levels[" + std::to_string(used->second) +
                  "]");
        }
      }
      // The reverse of the answer check above: a player can trace any of these words, so each must
      // be accepted as an answer or an extra word.
      for (const WordReview::Entry* entry : everyday.SpelledBy(wheel)) {
        const std::u16string& word = entry->word;
        const bool answer = std::find(level.answers.begin(), level.answers.end(), word) != level.answers.end();
        if (!answer && !content.extraWords.IsExtraWord(word)) {
          Add(problems, Kind::MissingEverydayWord, levelWhere,
              "the wheel spells the accepted word " + Quote(word) + ", which is neither an answer nor an extra word");
        }
      }
    }
  }
  CheckClimb(content.seasons, problems);
  return problems;
}

std::vector<EditorialChecker::RefusedOnWheel> EditorialChecker::RefusedWordsOnWheels(const GameContent& content,
                                                                                     const WordReview& review) const {
  const WordsByLetters refused(review,
                               [](const WordReview::Entry& entry) { return !WordReview::StillAWord(entry.reason); });
  std::map<std::u16string, RefusedOnWheel> found;
  for (std::size_t s = 0; s < content.seasons.size(); ++s) {
    const auto& levels = content.seasons[s].Levels;
    for (std::size_t l = 0; l < levels.size(); ++l) {
      for (const WordReview::Entry* entry : refused.SpelledBy(levels[l].WheelLetters())) {
        // Only a word's first sighting creates the record and sets firstLevel; the count starts at
        // 0 and is raised for that sighting too. Levels with the same wheel count separately.
        auto [it, fresh] = found.try_emplace(entry->word, RefusedOnWheel{entry->word, entry->reason, {}, 0});
        if (fresh) it->second.firstLevel = "Seasons[" + std::to_string(s) + "].Levels[" + std::to_string(l) + "]";
        ++it->second.wheels;
      }
    }
  }
  std::vector<RefusedOnWheel> words;
  // Leaves the words in the map's key order, whatever level they were found on.
  for (auto& [word, entry] : found) words.push_back(std::move(entry));
  return words;
}

}  // namespace TavroWordGame
