#pragma once
#include <string>

namespace TavroWordGame {

// One way in which content breaks what the board relies on.
enum class ContentProblemKind {
  NoSeasons,
  SeasonWithoutLevels,
  NoAnswers,
  RepeatedAnswer,
  AnswerLength,
  TooManyAnswers,
  WheelLetterCount,
  MissingLetterCopies,
  MisplacedTutorial,
  ShortExtraWord,
  RepeatedAnswerSet,
  NegativeReward,
  NotDisplayForm,
  BadCharacter,
  TooFewLetterSounds,
  // The game's own standard (EditorialChecker).
  UnacceptedAnswer,
  MissingEverydayWord,
  RepeatedWheel,
  RepeatedShortPair,
  OverusedAnswer,
  Climb,
};

struct ContentProblem {
  ContentProblemKind kind;
  std::string where;  // e.g. "Seasons[3].Levels[7]" or "extra_words/03-05.txt word 12"
  std::string message;

  std::string Describe() const { return where + ": " + message; }
};

}  // namespace TavroWordGame
