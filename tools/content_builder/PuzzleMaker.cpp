#include "PuzzleMaker.h"

#include <algorithm>
#include <map>

namespace ContentBuilder {
namespace {

constexpr std::size_t kMinExtraWordLength = 3;
// A level moves at most this many places from its place in the order of difficulty.
constexpr uint32_t kMixWindow = 10;

std::size_t TotalLetters(const Puzzle& puzzle) {
  std::size_t total = 0;
  for (const auto& answer : puzzle.answers) total += answer.size();
  return total;
}

}  // namespace

PuzzleMaker::PuzzleMaker(const std::vector<std::u16string>& answers, uint32_t seed, int32_t maxUses)
    : maxTimesAnswered(maxUses), random(seed) {
  for (const auto& word : answers) answerWords.push_back({word, LetterCounts(word)});
}

// Fisher-Yates on the raw generator, whose sequence the standard fixes (the distributions'
// results differ between libraries).
template <typename T>
void PuzzleMaker::Shuffle(std::vector<T>& items) {
  for (std::size_t i = items.size(); i > 1; --i) {
    std::swap(items[i - 1], items[random() % i]);
  }
}

std::vector<PuzzleMaker::Wheel> PuzzleMaker::QualifyingWheels(const Tier& tier) const {
  const auto length = static_cast<std::size_t>(tier.wheelLetters);
  std::map<LetterCounts, std::vector<std::u16string>> basesByWheel;
  for (const Word& word : answerWords) {
    if (word.text.size() == length && !usedWheels.contains(word.counts)) {
      basesByWheel[word.counts].push_back(word.text);
    }
  }
  std::vector<Wheel> wheels;
  for (auto& [counts, bases] : basesByWheel) {
    Wheel wheel{std::move(bases), counts, {}};
    for (const Word& word : answerWords) {
      if (word.text.size() >= static_cast<std::size_t>(tier.minAnswerLength) && word.text.size() <= length &&
          counts.Spells(word.counts)) {
        wheel.candidates.push_back(&word);
      }
    }
    if (static_cast<int32_t>(wheel.candidates.size()) >= tier.minAnswers) wheels.push_back(std::move(wheel));
  }
  return wheels;
}

int32_t PuzzleMaker::Answered(const std::u16string& word) const {
  const auto it = timesAnswered.find(word);
  return it == timesAnswered.end() ? 0 : it->second;
}

std::u16string PuzzleMaker::ShortPair(std::u16string_view word) {
  std::u16string pair(word);
  std::sort(pair.begin(), pair.end());
  return pair;
}

Puzzle PuzzleMaker::Pick(const Wheel& wheel, int32_t maxAnswers) {
  std::vector<std::u16string> bases;
  for (const auto& base : wheel.bases) {
    if (Answered(base) < maxTimesAnswered) bases.push_back(base);
  }
  if (bases.empty()) return {};
  Shuffle(bases);
  Puzzle puzzle{bases.front(), {bases.front()}};

  // Longest first, one word of each length a round, so a level mixes long and short answers.
  std::map<std::size_t, std::vector<std::u16string>, std::greater<>> byLength;
  for (const Word* word : wheel.candidates) {
    if (word->text == puzzle.base || Answered(word->text) >= maxTimesAnswered) continue;
    if (word->text.size() == 2 && usedShortPairs.contains(ShortPair(word->text))) continue;
    byLength[word->text.size()].push_back(word->text);
  }
  // Words answered less often so far come first, so that the game does not keep asking the same ones.
  for (auto& [length, words] : byLength) {
    Shuffle(words);
    std::stable_sort(words.begin(), words.end(),
                     [&](const std::u16string& a, const std::u16string& b) { return Answered(a) < Answered(b); });
  }
  std::map<std::size_t, std::size_t> taken;
  bool tookAny = true;
  while (static_cast<int32_t>(puzzle.answers.size()) < maxAnswers && tookAny) {
    tookAny = false;
    for (auto& [length, words] : byLength) {
      if (static_cast<int32_t>(puzzle.answers.size()) >= maxAnswers) break;
      std::size_t& next = taken[length];
      if (next < words.size()) {
        puzzle.answers.push_back(words[next++]);
        tookAny = true;
      }
    }
  }
  return puzzle;
}

std::vector<Puzzle> PuzzleMaker::MakeTier(const Tier& tier) {
  std::vector<Wheel> wheels = QualifyingWheels(tier);
  Shuffle(wheels);

  // Take wheels until the tier is full. A wheel whose short answers were used by an earlier
  // level may fall below the tier's least number of answers; it is passed over. Both words of a
  // pair in one level (هم and مه) are fine, in two levels they are not.
  struct Made {
    Puzzle puzzle;
    std::size_t candidates;
  };
  std::vector<Made> made;
  bool extraWordLeft = !tier.needsExtraWord;
  for (const Wheel& wheel : wheels) {
    if (static_cast<int32_t>(made.size()) >= tier.levels) break;
    Puzzle puzzle = Pick(wheel, tier.maxAnswers);
    if (static_cast<int32_t>(puzzle.answers.size()) < tier.minAnswers) continue;
    // The tier's last place waits for a wheel that leaves an extra word, if none has so far.
    const bool leavesOne = !extraWordLeft && LeavesAnExtraWord(puzzle, tier.minAnswers);
    if (!extraWordLeft && !leavesOne && static_cast<int32_t>(made.size()) + 1 == tier.levels) continue;
    extraWordLeft = extraWordLeft || leavesOne;
    for (const auto& answer : puzzle.answers) {
      if (answer.size() == 2) usedShortPairs.insert(ShortPair(answer));
    }
    usedWheels.insert(wheel.counts);
    for (const auto& answer : puzzle.answers) ++timesAnswered[answer];
    made.push_back({std::move(puzzle), wheel.candidates.size()});
  }

  // The richest wheels keep the most answers: the count rises from minAnswers to maxAnswers with
  // the wheels' number of candidate words. Answers were chosen in a mix of lengths, so cutting
  // the list keeps the mix.
  std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.candidates < b.candidates; });
  std::vector<Puzzle> puzzles;
  const int32_t span = tier.maxAnswers - tier.minAnswers;
  const auto last = static_cast<int32_t>(made.size()) - 1;
  for (int32_t i = 0; i <= last; ++i) {
    Puzzle& puzzle = made[static_cast<std::size_t>(i)].puzzle;
    const int32_t target = tier.minAnswers + (last > 0 ? (span * i + last / 2) / last : 0);
    if (static_cast<int32_t>(puzzle.answers.size()) > target) puzzle.answers.resize(static_cast<std::size_t>(target));
    // Rows run from the shortest answer to the longest.
    std::stable_sort(puzzle.answers.begin(), puzzle.answers.end(),
                     [](const auto& a, const auto& b) { return a.size() < b.size(); });
    puzzles.push_back(std::move(puzzle));
  }
  std::stable_sort(puzzles.begin(), puzzles.end(), [](const Puzzle& a, const Puzzle& b) {
    if (a.answers.size() != b.answers.size()) return a.answers.size() < b.answers.size();
    return TotalLetters(a) < TotalLetters(b);
  });
  // Each level moves up to a few places from its rank, so that levels of three, four and five
  // answers take turns instead of coming in long runs; the easiest level stays first.
  std::vector<std::pair<uint32_t, std::size_t>> places;
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    places.emplace_back(i == 0 ? 0 : static_cast<uint32_t>(i) + random() % kMixWindow, i);
  }
  std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Puzzle> mixed;
  for (const auto& [key, index] : places) mixed.push_back(std::move(puzzles[index]));
  return mixed;
}

bool PuzzleMaker::LeavesAnExtraWord(const Puzzle& puzzle, int32_t minAnswers) const {
  if (CountEverydayExtraWords(puzzle) > 0) return true;
  return static_cast<int32_t>(puzzle.answers.size()) > minAnswers &&
         std::any_of(puzzle.answers.begin(), puzzle.answers.end(), [&](const std::u16string& answer) {
           return answer != puzzle.base && answer.size() >= kMinExtraWordLength;
         });
}

int32_t PuzzleMaker::CountWheels(const Tier& tier) const { return static_cast<int32_t>(QualifyingWheels(tier).size()); }

int32_t PuzzleMaker::CountEverydayExtraWords(const Puzzle& puzzle) const {
  const LetterCounts wheel(puzzle.base);
  int32_t count = 0;
  for (const Word& word : answerWords) {
    if (word.text.size() >= kMinExtraWordLength && wheel.Spells(word.counts) &&
        std::find(puzzle.answers.begin(), puzzle.answers.end(), word.text) == puzzle.answers.end()) {
      ++count;
    }
  }
  return count;
}

std::u16string PuzzleMaker::DuplicateLetters(const Puzzle& puzzle) {
  std::u16string seen;
  std::u16string duplicates;
  for (char16_t letter : puzzle.base) {
    if (seen.find(letter) == std::u16string::npos) {
      seen.push_back(letter);
    } else {
      duplicates.push_back(letter);
    }
  }
  return duplicates;
}

}  // namespace ContentBuilder
