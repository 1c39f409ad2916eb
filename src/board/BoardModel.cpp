/*
 * Keeps the state of one level and decides what guesses and hints do to it. SetItemCount must size
 * the wheel before AddToGuess can take an item, and StartLevel resizes the per-row state together,
 * so a row index valid for one vector is valid for the others. Judge and a Complete hint only
 * report; the caller then calls Settle or MarkFound, after which the row's cells read as shown and
 * hints pass it by.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <utility>

namespace TavroWordGame {

void BoardModel::SetItemCount(size_t count) {
  ClearGuess();
  inGuess.assign(count, false);
}

void BoardModel::StartLevel(std::vector<std::u16string> levelAnswers, std::u16string wheelLetters) {
  answers = std::move(levelAnswers);
  wheel = std::move(wheelLetters);
  ClearGuess();
  settled.assign(answers.size(), false);
  found.assign(answers.size(), false);
  revealed.clear();
  for (const std::u16string& answer : answers) revealed.emplace_back(answer.size(), false);
  hintPointer = 1;
  levelEnded = false;
}

bool BoardModel::AddToGuess(size_t item, char16_t letter) {
  // An item outside the wheel is turned down just like one already traced.
  if (item >= inGuess.size() || inGuess[item]) return false;
  inGuess[item] = true;
  guessItems.push_back(item);
  guess += letter;
  return true;
}

std::optional<size_t> BoardModel::StepBackOnto(char16_t letter) {
  // The check on guessItems matters because SetGuess can put in text with no items behind it.
  if (guess.size() < 2 || guess.back() != letter || guessItems.empty()) return std::nullopt;
  // When two items show that letter, the one added last leaves, whichever of them the pointer
  // entered: the marked items stay exactly those that spell the guess.
  const size_t last = guessItems.back();
  guessItems.pop_back();
  inGuess[last] = false;
  guess.pop_back();
  return last;
}

void BoardModel::ClearGuess() {
  guess.clear();
  guessItems.clear();
  std::fill(inGuess.begin(), inGuess.end(), false);
}

BoardModel::Judgement BoardModel::Judge(std::u16string_view word, const ExtraWords& extraWords) const {
  const auto match = std::find(answers.begin(), answers.end(), word);
  // If an answer is listed twice, the first row is the one reported.
  if (match != answers.end()) {
    const auto row = static_cast<size_t>(match - answers.begin());
    return {IsSettled(row) ? Verdict::AnswerKnown : Verdict::AnswerNew, row};
  }
  if (word.size() < 3 || !extraWords.isWord || !extraWords.isWord(word)) return {Verdict::Wrong, 0};
  if (extraWords.isFound && extraWords.isFound(word)) return {Verdict::ExtraWordKnown, 0};
  return {Verdict::ExtraWordNew, 0};
}

void BoardModel::Settle(size_t row) {
  if (row < settled.size()) settled[row] = true;
}

void BoardModel::MarkFound(size_t row) {
  if (row >= found.size()) return;
  // Found implies settled, so a found row can never be a hint's target.
  settled[row] = true;
  found[row] = true;
}

// Also true for a level without answers.
bool BoardModel::AllFound() const { return std::find(found.begin(), found.end(), false) == found.end(); }

bool BoardModel::TakeLevelEnd() {
  if (levelEnded) return false;
  levelEnded = true;
  return true;
}

char16_t BoardModel::CellLetter(size_t row, size_t cell) const {
  const size_t length = RowLength(row);
  // RowLength is 0 for a row outside the level, so this also guards the indexing below. In a row
  // of four letters, cell 3 holds letter 0 and cell 0 holds letter 3.
  if (cell >= length) return 0;
  if (!IsSettled(row) && !revealed[row][cell]) return 0;
  return answers[row][length - 1 - cell];
}

bool BoardModel::IsRevealedByHint(size_t row, size_t cell) const {
  return !IsSettled(row) && row < revealed.size() && cell < revealed[row].size() && revealed[row][cell];
}

// Does no bounds check; callers make sure that the cell exists.
void BoardModel::Reveal(size_t row, size_t cell) { revealed[row][cell] = true; }

bool BoardModel::RevealCell(size_t row, size_t cell) {
  if (cell >= RowLength(row) || IsSettled(row)) return false;
  Reveal(row, cell);
  return true;
}

BoardModel::HintStep BoardModel::NextHint() {
  if (hintPointer >= NoHintLeft) return {};
  // Runs on every call, so first letters come before the position in hintPointer. A one-letter
  // answer is revealed here, not completed.
  for (size_t row = 0; row < answers.size(); ++row) {
    const size_t length = answers[row].size();
    if (IsSettled(row) || length == 0) continue;
    const size_t first = length - 1;
    if (!IsCellEmpty(row, first)) continue;
    Reveal(row, first);
    return {HintKind::Reveal, row, first, answers[row].front()};
  }
  // The pointer moves on only when no unsettled row has an empty cell at that position. For a lone
  // three-letter answer, successive hints reveal cell 2, then cell 1 at position 1, then return
  // Complete at position 2.
  for (;;) {
    const auto p = static_cast<size_t>(hintPointer);
    for (size_t row = 0; row < answers.size(); ++row) {
      const size_t length = answers[row].size();
      if (IsSettled(row) || length <= p) continue;
      const size_t cell = length - 1 - p;
      if (!IsCellEmpty(row, cell)) continue;
      // Nothing is revealed here, so until the caller settles the row, the next call returns the
      // same step.
      if (cell == 0) return {HintKind::Complete, row, 0, 0};
      Reveal(row, cell);
      return {HintKind::Reveal, row, cell, answers[row][p]};
    }
    if (++hintPointer >= NoHintLeft) return {};
  }
}

}  // namespace TavroWordGame
