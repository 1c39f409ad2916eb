#pragma once
#include <cstdint>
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
};

// One puzzle: a base word is the wheel; the answers, in grid order, are words spelled from its
// letters, the base among them.
struct Puzzle {
  std::u16string base;
  std::vector<std::u16string> answers;
};

// Makes puzzles in the classic way: pick a base word of the tier's length, take the common words
// its letters spell (each letter once per word), keep a mix of lengths. Every wheel (letter
// multiset) is used once in the whole game. Deterministic for a given seed and word lists.
class PuzzleMaker {
 public:
  PuzzleMaker(const std::vector<std::u16string>& answerWords, const std::vector<std::u16string>& validWords,
              uint32_t seed);

  // The tier's puzzles in rising difficulty; fewer than asked when the words run out.
  std::vector<Puzzle> MakeTier(const Tier& tier);

  // Valid words of three letters or more, not answers, that the puzzle's wheel spells.
  int32_t CountExtraWords(const Puzzle& puzzle) const;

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
  Puzzle Pick(const Wheel& wheel, int32_t target);
  template <typename T>
  void Shuffle(std::vector<T>& items);

  std::vector<Word> answerWords;
  std::vector<Word> extraWords;
  std::set<LetterCounts> usedWheels;
  std::mt19937 random;
};

}  // namespace ContentBuilder
