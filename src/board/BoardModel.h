#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TavroWordGame {

// The rules of the level on the board, with no scene in them: the guess being traced, which answers
// are settled and found, which grid cells show their letter, the order of hints, and the verdict on a
// guess. The board's view shows what this decides; nothing here knows of labels, tweens or routines.
class BoardModel {
 public:
  // Hints walk letter positions up to this one; reaching it means no hint is left in the level.
  static constexpr int32_t NoHintLeft = 10;

  enum class Verdict { Wrong, ExtraWordKnown, ExtraWordNew, AnswerKnown, AnswerNew };
  struct Judgement {
    Verdict verdict = Verdict::Wrong;
    size_t row = 0;  // the answer's row, for the two answer verdicts
  };
  // What the game's extra-word list and the player's found extra words say of a guess.
  struct ExtraWords {
    std::function<bool(std::u16string_view)> isWord;
    std::function<bool(std::u16string_view)> isFound;
  };

  enum class HintKind { None, Reveal, Complete };
  struct HintStep {
    HintKind kind = HintKind::None;
    size_t row = 0;
    size_t cell = 0;      // Reveal: the cell that now shows its letter
    char16_t letter = 0;  // Reveal: that letter
  };

  // The number of letter items on the wheel, which may be more than a level shows.
  void SetItemCount(size_t count);
  // A new level: every row hidden and unfound, no guess, hints from the first letters again.
  void StartLevel(std::vector<std::u16string> levelAnswers, std::u16string wheelLetters);

  const std::vector<std::u16string>& Answers() const { return answers; }
  const std::u16string& Wheel() const { return wheel; }
  size_t RowLength(size_t row) const { return row < answers.size() ? answers[row].size() : 0; }

  // --- the guess ---
  const std::u16string& Guess() const { return guess; }
  // Wheel items in the order they joined the guess.
  const std::vector<size_t>& GuessItems() const { return guessItems; }
  bool IsInGuess(size_t item) const { return item < inGuess.size() && inGuess[item]; }
  const std::vector<bool>& ItemsInGuess() const { return inGuess; }
  // Adds wheel item `item` (showing `letter`) to the guess; false when it is already in it.
  bool AddToGuess(size_t item, char16_t letter);
  // The pointer came back onto the letter added last: the item added last leaves the guess. Returns
  // that item, or none when fewer than two letters are traced or `letter` is not the last one.
  std::optional<size_t> StepBackOnto(char16_t letter);
  void ClearGuess();
  void SetGuess(std::u16string text) { guess = std::move(text); }

  // --- judging ---
  // The verdict on `word`; answers are tested before extra words, and a guess of fewer than three
  // letters that is no answer is wrong. Changes nothing.
  Judgement Judge(std::u16string_view word, const ExtraWords& extraWords) const;
  // The answer of `row` is given: traced, or completed by a hint. From now on its cells count as
  // shown, it is never the target of a hint, and tracing it again is a known answer.
  void Settle(size_t row);
  bool IsSettled(size_t row) const { return row < settled.size() && settled[row]; }
  // Its letters have all been sent to the row; the level's end waits for every row to be found.
  void MarkFound(size_t row);
  const std::vector<bool>& FoundRows() const { return found; }
  bool AllFound() const;
  // The level's end happens once: true the first time only.
  bool TakeLevelEnd();
  bool LevelEnded() const { return levelEnded; }

  // --- the grid ---
  // The letter cell `cell` of `row` shows, or 0 while it is empty. Cell c of a row of length L holds
  // letter L - 1 - c of the answer, so the first letter is in the last cell.
  char16_t CellLetter(size_t row, size_t cell) const;
  bool IsCellEmpty(size_t row, size_t cell) const { return CellLetter(row, cell) == 0; }
  // A revealed cell shows its letter but the row's word is not yet settled.
  bool IsRevealedByHint(size_t row, size_t cell) const;
  // Shows the letter of a cell as a hint once did (a level taken up again); false when the cell is
  // outside the row or its word is settled.
  bool RevealCell(size_t row, size_t cell);

  // --- hints ---
  int32_t HintPointer() const { return hintPointer; }
  // The next hint in the fixed order: the first letters of the unsettled words in row order, then
  // their second letters, and so on; a word whose next hidden letter is its last is completed
  // instead (the caller judges it, which settles it). None when nothing is left; nothing changes
  // then but the pointer, which reaches NoHintLeft.
  HintStep NextHint();

 private:
  void Reveal(size_t row, size_t cell);

  std::vector<std::u16string> answers;
  std::u16string wheel;
  std::u16string guess;
  std::vector<size_t> guessItems;
  std::vector<bool> inGuess;
  std::vector<bool> settled;
  std::vector<bool> found;
  std::vector<std::vector<bool>> revealed;  // [row][cell], by hints
  int32_t hintPointer = 1;
  bool levelEnded = false;
};

}  // namespace TavroWordGame
