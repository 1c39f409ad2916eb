#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/AnswerDualLineDataClass.h"
#include "board/AnswerSingleLineDataClass.h"
#include "board/BoardModel.h"
#include "board/BoardPages.h"
#include "board/BoardShuffle.h"
#include "board/GuessPanelClass.h"
#include "board/LetterTrace.h"
#include "board/LevelRoutines.h"
#include "board/StructureOfWordsClass.h"
#include "board/WordsEffectClass.h"
#include "content/LevelDataClass.h"
#include "content/SeasonGameClass.h"
#include "data/LevelProgressClass.h"
#include "engine/assets/Sprite.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "toolkit/RandomShake.h"
#include "toolkit/Tween.h"

namespace engine {
class Animator;
class Button;
class Image;
class PolylineRenderer;
class TextLabel;
class Transform;
}  // namespace engine

namespace TavroWordGame {

// The word board of the game page: the letter wheel, the answer grid, the guess panel and the traced
// line. Its letter items, cells and flying letters are made once, when the board is created; every
// level only shows, hides, relabels and moves them. Pressing a letter and dragging across others
// traces a guess; lifting the pointer judges it; hints and the shuffle help a stuck player. The
// rules live in its BoardModel; this component drives the model from input and shows what it says.
class FeroltGameManager : public engine::Component {
 public:
  enum class LineEnum : int32_t { Single = 0, Dual = 1 };
  using StructureOfWordsClass = TavroWordGame::StructureOfWordsClass;
  using AnswerLineDataClass = TavroWordGame::AnswerLineDataClass;
  using AnswerSingleLineDataClass = TavroWordGame::AnswerSingleLineDataClass;
  using AnswerDualLineDataClass = TavroWordGame::AnswerDualLineDataClass;
  using GuessPanelClass = TavroWordGame::GuessPanelClass;
  using WordsEffectClass = TavroWordGame::WordsEffectClass;

  static constexpr const char* ShowState = "Show";
  static constexpr const char* HideState = "Hide";
  static constexpr const char* ShakeState = "Shake";
  static constexpr const char* WrongState = "Wrong";
  static constexpr const char* EffectState = "Effect";
  static constexpr const char* IdleState = "Idle";
  static constexpr const char* SelectState = "Select";

  static constexpr int32_t NoHintLeft = BoardModel::NoHintLeft;

  // The board, once one has been created; null before.
  static FeroltGameManager* Instance() { return instance.Get(); }

  engine::Animator* extraWordBoxAnimator = nullptr;
  int32_t structureOfWordsIndex = 0;
  engine::Animator* answersPanel = nullptr;
  LineEnum lineType = LineEnum::Single;
  AnswerSingleLineDataClass AnswerSingleLineData;
  AnswerDualLineDataClass AnswerDualLineData;
  int32_t wordsCount = 5;
  engine::Animator* wordsPanel = nullptr;
  engine::Transform* wordsPanelRect = nullptr;
  std::string wordItemPrefab;
  std::vector<engine::TextLabel*> WordsTxt;
  WordsEffectClass WordsEffect;
  std::vector<engine::Animator*> WordsAnimator;
  float shuffleSpeed = 10;
  float betweenAnswerCellEffectDelay = 0.05f;
  float nextLevelDelay = 1;
  std::vector<StructureOfWordsClass> structureOfWords;
  GuessPanelClass GuessPanel;
  engine::PolylineRenderer* line = nullptr;
  bool shuffling = false;
  engine::Image* deckImg = nullptr;
  engine::Sprite defaultAnswerSpr;
  engine::Sprite selectedAnswerSpr;
  // A letter revealed by a hint keeps this colour until its word is settled, so that it does not
  // read as solved; solved letters keep the cell template's own colour.
  engine::Color hintedLetterColor{0.6f, 0.13f, 0.05f, 1};
  engine::Animator* hintAnimator = nullptr;
  RandomShake hintShake{RandomShake::Clock::Game};
  engine::Vector2 curLocalMousePoint;
  engine::Vector2 handPosForShowAnswer, handPosForHint, handPosForExtraWord;
  // The page's shuffle button, bound to ApplyShuffle when the board is created; may be absent.
  engine::Button* shuffleBtn = nullptr;

  void Author(engine::Fields& f) override;

  // The level on the board; null until the first level is laid out.
  const LevelDataClass* levelData() const { return currentLevel; }
  const BoardModel& Model() const { return model; }
  // The wheel's letters, the guess, the items in it, the found rows, the hint position and whether
  // the level's end was handled: the model's state under the names the pages know.
  const std::u16string& words() const { return model.Wheel(); }
  const std::u16string& answerGuessNow() const { return model.Guess(); }
  const std::vector<bool>& wordsRecieved() const { return model.ItemsInGuess(); }
  const std::vector<bool>& answersRecivied() const { return model.FoundRows(); }
  int32_t hintPointer() const { return model.HintPointer(); }
  bool endGame() const { return model.LevelEnded(); }
  // Where the board sends what the pages around it show; null sends nowhere.
  void SetPages(BoardPages* linked) { pages = linked; }

  // Builds the wheel's letter items and both grids, once, whichever of the engine and the game page
  // calls it first.
  void InitBoard();
  void InitWords();
  // Lays the level out: its grid rows, empty cells in the season's colours and the wheel letters on
  // the layout for their count. A guess in progress is dropped.
  void InitLevel(const SeasonGameClass& season, const LevelDataClass& level);

  // Shows again, silently and free, the answers found and the letters revealed in this level
  // before it was left: hints go on from there. Answers the level does not have are logged and
  // skipped; a level that this finishes ends as if its last answer had been found.
  void RestoreProgress(const LevelProgressClass::Progress& progress);
  // The level's progress as the player's data keeps it.
  LevelProgressClass::Progress Progress() const;

  // Pointer-down of letter item `index`, and each letter the held pointer enters on its way: adds it
  // to the guess while the pointer is held, or steps back one letter when the pointer returns onto
  // the letter added last.
  void RecieveChar(int32_t index);
  void ClearGuess();
  // The end of the traced line follows the pointer.
  void LineDrawer();

  // Judges `answer`, or the traced guess when it is empty; a new answer fills its row and the last
  // one ends the level. Started on the board.
  engine::Routine CheckAnswer(std::u16string answer);

  // Reveals the next hidden letter in the fixed order (first letters of the unfound words, then
  // their second letters, ...), or completes a word whose next hidden letter is its last. False
  // when nothing is left to reveal.
  bool Hint();
  // Gathers the shown letters in the centre of the wheel, pulses them and spreads them to shuffled
  // places. Ignored while a shuffle runs.
  void ApplyShuffle();

  // Starts a routine that belongs to the level on the board: laying out another level stops it.
  engine::RoutineHandle RunForLevel(engine::Routine routine);

  // The layout in use.
  const AnswerLineDataClass& Layout() const;

 protected:
  void Awake() override { InitBoard(); }
  void OnEnable() override;
  void Update() override;

 private:
  // Whether every part the board drives is authored; logs what is missing.
  bool CheckAuthored() const;
  size_t ShownLetters() const;
  engine::Transform& ItemRoot(size_t item) const;
  engine::Vector2 PointerInWheel() const;
  // The held pointer's way through this frame, letter by letter, into the guess.
  void FollowPointer();
  const std::vector<LetterTrace::Circle>& LetterCircles();
  // Whether the pointer at point reaches the letter item itself (no pop-up or cover is over it).
  bool ReachesItem(size_t item, engine::Vector2 point) const;
  void TraceOnto(size_t item);

  // Stops what the last level still runs and cleans up after it: letters in flight are hidden and
  // a shuffle stopped on its way leaves the items at rest, their animators on.
  void StopLevelRoutines();

  void ShowVerdictOnNonAnswer(BoardModel::Verdict verdict, const std::u16string& guess);
  // Shows the letter in a cell with the selected background and plays `state` on the cell (none
  // plays nothing); the letter reads as solved, or as hinted while its word is not settled.
  void ShowLetterInCell(size_t row, size_t cell, char16_t letter, const char* state);
  void FlyExtraWordCount();
  void ShakeRow(size_t row, size_t length);
  void FlyLetterToCell(size_t row, size_t cell, char16_t letter);
  engine::Routine CelebrateLevelEnd();
  engine::Routine EndRestoredLevel();
  std::optional<size_t> UnsettledRow(const std::u16string& answer) const;
  void EndLevel();

  static inline engine::WeakRef<FeroltGameManager> instance;

  const LevelDataClass* currentLevel = nullptr;
  BoardModel model;
  BoardPages* pages = nullptr;
  bool boardReady = false;
  engine::Color solvedLetterColor = engine::Color::White();  // read from the grid's cells
  LevelRoutines routines;                                    // what the level on the board runs
  bool celebrated = false;                                   // whether this level's end was celebrated on the board
  LetterTrace trace;
  std::vector<LetterTrace::Circle> circles;  // the shown letters' hit circles, on the canvas
  std::vector<size_t> entered;               // scratch of FollowPointer
  BoardShuffle shuffle{shuffling};
};

}  // namespace TavroWordGame
