#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "LetterCounts.h"

namespace ContentBuilder {

// A run of levels with the same wheel size; answer counts rise from minAnswers to maxAnswers.
struct Tier {
  int32_t wheelLetters;
  int32_t levels;
  int32_t minAnswers;
  int32_t maxAnswers;
  int32_t minAnswerLength;
  // One level of the tier keeps an everyday word of three letters or more to be found as an
  // extra (the extra-word tutorial's level).
  bool needsExtraWord = false;
};

// One puzzle: a base word is the wheel; the answers, in grid order, are words spelled from its
// letters, the base among them.
struct Puzzle {
  std::u16string base;
  std::vector<std::u16string> answers;
};

// Makes puzzles in the classic way: pick a base word of the tier's length, take the accepted words
// its letters spell (each letter once per word), keep a mix of lengths. Every wheel (letter
// multiset) and a two-letter answer's pair of letters (هم, مه) are used once in the whole game,
// and no word is asked more than maxTimesAnswered times. Deterministic for a given seed and word
// lists.
class PuzzleMaker {
 public:
  PuzzleMaker(const std::vector<std::u16string>& answerWords, uint32_t seed, int32_t maxTimesAnswered);

  // The tier's puzzles in rising difficulty, neighbours mixed so that the number of answers does
  // not stay the same for long; fewer than asked when the words run out.
  std::vector<Puzzle> MakeTier(const Tier& tier);

  // How many wheels not used yet could make a level of the tier.
  int32_t CountWheels(const Tier& tier) const;

  // Accepted words of three letters or more, not answers, that the puzzle's wheel spells: extra
  // words any player would think of.
  int32_t CountEverydayExtraWords(const Puzzle& puzzle) const;

  // The extra wheel letters the answers need beyond their distinct letters, in base-word order.
  static std::u16string DuplicateLetters(const Puzzle& puzzle);

 private:
  struct Word {
    std::u16string text;
    LetterCounts counts;
  };
  struct Wheel {
    std::vector<std::u16string> bases;  // the common words spelled with exactly these letters
    LetterCounts counts;
    std::vector<const Word*> candidates;
  };

  std::vector<Wheel> QualifyingWheels(const Tier& tier) const;
  // Answers in the order they were chosen, the base word first, at most maxAnswers of them.
  Puzzle Pick(const Wheel& wheel, int32_t maxAnswers);
  static std::u16string ShortPair(std::u16string_view word);
  // An everyday extra word is left on the wheel, or an answer can be given up to be one.
  bool LeavesAnExtraWord(const Puzzle& puzzle, int32_t minAnswers) const;
  int32_t Answered(const std::u16string& word) const;
  template <typename T>
  void Shuffle(std::vector<T>& items);

  std::vector<Word> answerWords;
  std::set<LetterCounts> usedWheels;
  std::set<std::u16string> usedShortPairs;
  std::map<std::u16string, int32_t> timesAnswered;
  int32_t maxTimesAnswered;
  std::mt19937 random;
};

}  // namespace ContentBuilder
