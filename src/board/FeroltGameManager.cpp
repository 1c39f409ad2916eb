/*
 * Runs the word board: it lays out a level, turns the pointer's way across the letter wheel into a
 * guess, judges it, and shows answers, hints and shuffles. InitBoard must succeed before levels,
 * guesses or hints are accepted; InitLevel then hands the level to the model, which holds the
 * guess, the settled rows and the hinted cells. Update feeds the pointer to TraceOnto and, when it
 * is lifted, starts CheckAnswer; Hint can enter the same routine with a whole answer. Routines and
 * flights are collected in one group, which InitLevel stops before it replaces the level they
 * refer to.
 */
#include "board/FeroltGameManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "board/BoardLayout.h"
#include "data/DatabaseManager.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PolylineRenderer.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "services/AudioManager.h"

using namespace engine;

namespace TavroWordGame {
namespace {

// Up to this many answers fit the single column; more take two.
constexpr size_t kSingleColumnAnswers = 5;

const AudioManager::SFXClass& Sounds() { return AudioManager::Instance()->SFX; }
SeasonsProfile& Seasons() { return DatabaseManager::Instance()->SeasonsData; }

}  // namespace

TAVRO_COMPONENT(FeroltGameManager);

void FeroltGameManager::Author(Fields& f) {
  f("extraWordBoxAnimator", extraWordBoxAnimator)("answersPanel", answersPanel);
  f("AnswerSingleLineData", AnswerSingleLineData)("AnswerDualLineData", AnswerDualLineData);
  f("wordsCount", wordsCount)("wordsPanel", wordsPanel)("wordItemPrefab", wordItemPrefab)("WordsEffect", WordsEffect);
  f("shuffleSpeed", shuffleSpeed)("betweenAnswerCellEffectDelay", betweenAnswerCellEffectDelay);
  f("nextLevelDelay", nextLevelDelay)("structureOfWords", structureOfWords)("GuessPanel", GuessPanel)("line", line);
  f("deckImg", deckImg)("defaultAnswerSpr", defaultAnswerSpr)("selectedAnswerSpr", selectedAnswerSpr);
  f("hintedLetterColor", hintedLetterColor);
  f("hintAnimator", hintAnimator)("hintAnimateTimeRange", hintShake.range);
  f("handPosForShowAnswer", handPosForShowAnswer)("handPosForHint", handPosForHint);
  f("handPosForExtraWord", handPosForExtraWord)("shuffleBtn", shuffleBtn);
}

// --- creation ---

bool FeroltGameManager::CheckAuthored() const {
  // Collects what is absent instead of stopping at the first, so one message lists it together:
  // without line and deckImg it reads "lacks line, deckImg". Members that are not asked for here,
  // such as shuffleBtn, may be null.
  std::string missing;
  auto need = [&missing](bool present, const char* name) {
    if (!present) missing += std::string(missing.empty() ? "" : ", ") + name;
  };
  need(wordsPanel, "wordsPanel");
  need(!wordItemPrefab.empty(), "wordItemPrefab");
  need(line, "line");
  need(answersPanel, "answersPanel");
  need(deckImg, "deckImg");
  need(GuessPanel.IsComplete(), "GuessPanel (guessPanel, guessPanelImg, guessTxt)");
  need(WordsEffect.IsComplete(), "WordsEffect (wordsEffectsRoot, wordEffectItemPrefab)");
  need(AnswerSingleLineData.root, "AnswerSingleLineData.root");
  need(AnswerDualLineData.LRoot && AnswerDualLineData.RRoot, "AnswerDualLineData (LRoot, RRoot)");
  need(!structureOfWords.empty(), "structureOfWords");
  if (missing.empty()) return true;
  Log::Error("the word board at " + GameObject().PathName() + " lacks " + missing + "; it stays empty");
  return false;
}

void FeroltGameManager::InitBoard() {
  // A second call on the same board does nothing, even after a failed check, because instance is
  // set before the check. boardReady turns true only at the very end, and the other entry points
  // test it.
  if (instance.Get() == this) return;
  instance = this;
  if (!CheckAuthored()) return;
  GuessPanel.Init();
  wordsPanelRect = &wordsPanel->GetTransform();
  if (line->Points().empty()) line->AddPoint(PointerInWheel());
  AnswerSingleLineData.Init();
  AnswerDualLineData.Init();
  // Taken before a hint has coloured a cell; ShowLetterInCell later puts this colour on letters
  // that were not hinted.
  if (const TextLabel* cell = AnswerSingleLineData.Label(0, 0)) solvedLetterColor = cell->color;
  InitWords();
  if (shuffleBtn) shuffleBtn->onClick.AddListener([this] { ApplyShuffle(); });
  boardReady = true;
}

void FeroltGameManager::InitWords() {
  const size_t count = static_cast<size_t>(std::max(wordsCount, 0));
  WordsTxt.clear();
  WordsAnimator.clear();
  // The index an item reports is its position in WordsTxt and WordsAnimator. A failed item
  // therefore ends the loop instead of being skipped: if the fourth of seven fails, items 0 to 2
  // remain and the board works with three.
  for (size_t i = 0; i < count; ++i) {
    SceneObject* item = Templates::Instantiate(wordItemPrefab, &wordsPanel->GameObject());
    if (!item) break;  // the reason is logged
    SceneObject* first = item->Child(0);
    TextLabel* label = first ? first->GetComponent<TextLabel>() : nullptr;
    auto* animator = item->GetComponent<Animator>();
    auto* events = item->GetComponent<PointerEvents>();
    if (!label || !animator || !events) {
      Log::Error(wordItemPrefab +
                 ": a letter item needs an animator and pointer events on its root and a text "
                 "label on its first child");
      SceneObject::Destroy(item);
      break;
    }
    const auto index = static_cast<int32_t>(i);
    // Entering a letter is found along the pointer's way (FollowPointer), not from where it stands at
    // the end of a frame.
    events->pointerDown.AddListener([this, index](const PointerEventData&) { RecieveChar(index); });
    WordsTxt.push_back(label);
    WordsAnimator.push_back(animator);
  }
  if (WordsTxt.size() < count)
    Log::Error("the word board has " + std::to_string(WordsTxt.size()) + " of its " + std::to_string(count) +
               " letter items");
  model.SetItemCount(WordsTxt.size());
}

const AnswerLineDataClass& FeroltGameManager::Layout() const {
  if (lineType == LineEnum::Dual) return AnswerDualLineData;
  return AnswerSingleLineData;
}

// Limits the wheel to items that exist: eight letters on seven items give 7, so loops over the
// shown letters do not index past the end.
size_t FeroltGameManager::ShownLetters() const { return std::min(words().size(), WordsTxt.size()); }

Transform& FeroltGameManager::ItemRoot(size_t item) const { return WordsAnimator[item]->GetTransform(); }

Vector2 FeroltGameManager::PointerInWheel() const {
  const Vector2 pointer = Input::PointerPosition();
  const Vector3 local = wordsPanel->GetTransform().InverseTransformPoint({pointer.x, pointer.y, 0});
  return {local.x, local.y};
}

// --- laying out a level ---

void FeroltGameManager::InitLevel(const SeasonGameClass& season, const LevelDataClass& level) {
  if (!boardReady) {
    Log::Error("the word board cannot lay out a level: it was not built");
    return;
  }
  // Must come before the model changes: running checks and flights carry rows and cells of the
  // previous level.
  StopLevelRoutines();
  celebrated = false;
  currentLevel = &level;
  lineType = level.answers.size() > kSingleColumnAnswers ? LineEnum::Dual : LineEnum::Single;
  GuessPanel.Close(GuessPanelClass::StateEnum::Default);
  ClearGuess();
  model.StartLevel(level.answers, level.WheelLetters());
  // If no wheel layout suits the letter count, the index of the level before stays, and the range
  // check below turns an unusable one into null.
  const std::optional<size_t> wheelLayout = BoardLayout::WheelLayoutFor(structureOfWords, words().size());
  if (wheelLayout) structureOfWordsIndex = static_cast<int32_t>(*wheelLayout);
  BoardLayout::ReportMisfits(level, Layout(), words().size(), WordsTxt.size(), wheelLayout.has_value());
  AnswerSingleLineData.Reset();
  AnswerDualLineData.Reset();
  deckImg->sprite = season.Assets.deckSpr;
  AnswerLineDataClass& grid =
      lineType == LineEnum::Dual ? static_cast<AnswerLineDataClass&>(AnswerDualLineData) : AnswerSingleLineData;
  BoardLayout::Grid(grid, season, level, solvedLetterColor);
  const auto layoutIndex = static_cast<size_t>(structureOfWordsIndex);
  BoardLayout::Wheel(WordsTxt, WordsAnimator, words(),
                     layoutIndex < structureOfWords.size() ? &structureOfWords[layoutIndex] : nullptr);
  answersPanel->Play(ShowState);
  wordsPanel->Play(ShowState);
  // Told last, when model, grid and wheel belong to the new level: RestoreProgress depends on that
  // if a page calls it from here.
  if (pages) {
    pages->ShowLevelTitle(season, level);
    pages->LevelLaidOut(level);
  }
}

// Skipping settled rows lets an answer that stands in two rows be matched twice, first to the
// lower-numbered row, then to the other.
std::optional<size_t> FeroltGameManager::UnsettledRow(const std::u16string& answer) const {
  const std::vector<std::u16string>& answers = model.Answers();
  for (size_t row = 0; row < answers.size(); ++row)
    if (answers[row] == answer && !model.IsSettled(row)) return row;
  return std::nullopt;
}

// Replays stored progress into a freshly laid out level without sounds or flights. Found answers
// go first, so a revealed letter whose row they settled is no longer matched and is left out. An
// entry that does not fit is logged and skipped; the rest still counts.
void FeroltGameManager::RestoreProgress(const LevelProgressClass::Progress& progress) {
  if (!boardReady || !currentLevel || progress.Empty()) return;
  const std::string name = "level \"" + Utf16ToUtf8(currentLevel->name) + "\"";
  for (const std::u16string& answer : progress.found) {
    const std::optional<size_t> row = UnsettledRow(answer);
    if (!row) {
      Log::Warning("the stored progress of " + name + " names the answer \"" + Utf16ToUtf8(answer) +
                   "\", which the level does not have (or has twice); it is left out");
      continue;
    }
    model.Settle(*row);
    model.MarkFound(*row);
    const size_t length = answer.size();
    // Cells run against the letters: for a four-letter answer, cell 0 takes answer[3] and cell 3
    // takes answer[0]. The null state leaves the cell's animator alone.
    for (size_t cell = 0; cell < length; ++cell) ShowLetterInCell(*row, cell, answer[length - 1 - cell], nullptr);
  }
  for (const LevelProgressClass::Letter& letter : progress.revealed) {
    const std::optional<size_t> row = UnsettledRow(letter.answer);
    // A negative position becomes a huge size_t, so the one comparison below rejects it as well.
    const auto position = static_cast<size_t>(letter.position);
    if (!row || position >= letter.answer.size()) {
      Log::Warning("the stored progress of " + name + " names a letter of \"" + Utf16ToUtf8(letter.answer) +
                   "\" that the level does not show; it is left out");
      continue;
    }
    const size_t cell = letter.answer.size() - 1 - position;
    // The reveal is recorded first, because ShowLetterInCell asks the model whether to use the
    // hint colour.
    if (model.RevealCell(*row, cell)) ShowLetterInCell(*row, cell, letter.answer[position], nullptr);
  }
  if (model.AllFound()) {
    Log::Warning("the stored progress of " + name + " finds every answer; the level ends");
    if (pages) pages->LevelProgressChanged();
    RunForLevel(EndRestoredLevel());
  }
}

// The counterpart of RestoreProgress. A settled row is stored as a whole answer, without its
// hinted letters. Other rows give their hinted cells from the highest down, so the positions rise:
// with length 4, cell 3 is position 0.
LevelProgressClass::Progress FeroltGameManager::Progress() const {
  LevelProgressClass::Progress progress;
  const std::vector<std::u16string>& answers = model.Answers();
  for (size_t row = 0; row < answers.size(); ++row) {
    const size_t length = answers[row].size();
    if (model.IsSettled(row)) {
      progress.found.push_back(answers[row]);
      continue;
    }
    for (size_t cell = length; cell-- > 0;)
      if (model.IsRevealedByHint(row, cell))
        progress.revealed.push_back({answers[row], static_cast<int32_t>(length - 1 - cell)});
  }
  return progress;
}

// --- tracing ---

void FeroltGameManager::RecieveChar(int32_t index) {
  if (!boardReady || !Input::GetPointer()) return;
  if (index < 0 || static_cast<size_t>(index) >= WordsTxt.size()) return;
  TraceOnto(static_cast<size_t>(index));
}

// Entering a letter extends the guess or, if the model refuses it, may step back and drop the item
// left behind; otherwise nothing changes. On a new letter the line's moving point is pinned to the
// item's place and a fresh point is added for the pointer.
void FeroltGameManager::TraceOnto(size_t item) {
  const std::u16string& letter = WordsTxt[item]->Text();
  if (letter.empty()) return;
  if (model.AddToGuess(item, letter.front())) {
    WordsAnimator[item]->Play(SelectState);
    Sounds().PlayLetter(static_cast<int32_t>(answerGuessNow().size()));
    GuessPanel.Add(answerGuessNow());
    const Vector3 place = ItemRoot(item).LocalPosition();
    line->SetCurPoint({place.x, place.y});
    line->AddPoint(PointerInWheel());
    return;
  }
  if (const std::optional<size_t> left = model.StepBackOnto(letter.front())) {
    WordsAnimator[*left]->Play(IdleState);
    GuessPanel.Add(answerGuessNow());
    line->RemoveLastPoint();  // the point of the item that left
  }
}

void FeroltGameManager::ClearGuess() {
  if (!boardReady) return;
  // Runs before the model forgets the items, which would otherwise stay in their selected state.
  for (size_t item : model.GuessItems()) WordsAnimator[item]->Play(IdleState);
  model.ClearGuess();
  line->ClearPoints();
}

// The hit circle of a letter is the disc drawn for it: the circle inside its rectangle.
const std::vector<LetterTrace::Circle>& FeroltGameManager::LetterCircles() {
  // Measured anew on each call, since a shuffle moves and scales the items. Corners 0 and 2 lie
  // opposite, so their mean is the centre; an item of 120 by 100 gets radius 50. The position in
  // the list is the item index.
  circles.resize(ShownLetters());
  for (size_t k = 0; k < circles.size(); ++k) {
    const Transform& root = ItemRoot(k);
    const std::array<Vector3, 4> corners = root.WorldCorners();
    const float width = Vector3::Distance(corners[0], corners[3]);
    const float height = Vector3::Distance(corners[0], corners[1]);
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    circles[k] = {{centre.x, centre.y}, std::min(width, height) * 0.5f};
  }
  return circles;
}

// A raycast may hit a child of the item, so the search climbs the parents to the item's root. If
// something else is hit at that point, the letter does not count.
bool FeroltGameManager::ReachesItem(size_t item, Vector2 point) const {
  const SceneObject* itemRoot = &ItemRoot(item).Owner();
  for (const SceneObject* hit = EventSystem::Raycast(Scene::Current(), point); hit; hit = hit->Parent())
    if (hit == itemRoot) return true;
  return false;
}

// Every place the pointer took in this frame, in order: the letters entered between two of them
// join the guess in the order the pointer reached them, however slow the frame.
void FeroltGameManager::FollowPointer() {
  if (!wordsPanel->GameObject().ActiveInHierarchy()) {
    trace.End();
    return;
  }
  const PointerPath& path = Input::PointerPathThisFrame();
  if (path.Empty() && trace.Begun()) return;  // a resting pointer enters nothing
  const std::vector<LetterTrace::Circle>& hitCircles = LetterCircles();
  // A press, or a trace that was ended, starts from the frame's first known point. Items already
  // in the guess, such as one that pointerDown just entered, are marked inside so that they are
  // not entered a second time at once.
  if (Input::GetPointerDown() || !trace.Begun()) {
    trace.Begin(path.Empty() ? Input::PointerPosition() : path[0], hitCircles);
    for (size_t item : model.GuessItems()) trace.MarkInside(item);
  }
  for (const Vector2 point : path) {
    const Vector2 from = trace.LastPoint();
    entered.clear();
    trace.MoveTo(point, hitCircles, entered);
    // The ray goes to the deepest point of the segment in the circle, because a fast pointer may
    // already have left the letter at its end.
    for (size_t item : entered)
      if (ReachesItem(item, LetterTrace::DeepestPoint(from, point, hitCircles[item]))) TraceOnto(item);
  }
}

void FeroltGameManager::LineDrawer() {
  curLocalMousePoint = PointerInWheel();
  line->SetCurPoint(curLocalMousePoint);
}

void FeroltGameManager::OnEnable() { hintShake.WaitRandom(); }

// The order matters on the frame the pointer is lifted: its last letters are entered, then the
// trace ends, then the guess is judged. The empty string tells CheckAnswer to take the traced
// guess; a tap that entered no letter starts no check.
void FeroltGameManager::Update() {
  if (!boardReady) return;
  // The letters passed on the way to where the pointer was lifted count too.
  if (Input::GetPointer() || Input::GetPointerUp()) FollowPointer();
  if (Input::GetPointerUp()) trace.End();
  if (Input::GetPointerUp() && !answerGuessNow().empty())
    RunForLevel(CheckAnswer(u""));
  else if (Input::GetPointer())
    LineDrawer();
  hintShake.Update(hintAnimator);
}

// --- checking ---

Routine FeroltGameManager::CheckAnswer(std::u16string answer) {
  // The answer comes by value because the routine outlives the call, and Hint passes an element of
  // the model's own list. A non-empty one replaces whatever was being traced.
  if (!answer.empty()) model.SetGuess(answer);
  // A copy, since ClearGuess empties the model's guess while the word is still needed for the
  // flights.
  const std::u16string guess = answerGuessNow();
  if (!boardReady || !currentLevel) {
    ClearGuess();
    co_return;
  }
  SeasonsProfile& seasons = Seasons();
  const BoardModel::ExtraWords extraWords{
      [&seasons](std::u16string_view word) { return seasons.ExtraWordDB.IsExtraWord(word); },
      [&seasons](std::u16string_view word) { return seasons.IsExtraWordFinded(word); }};
  const BoardModel::Judgement judged = model.Judge(guess, extraWords);
  if (judged.verdict != BoardModel::Verdict::AnswerNew && judged.verdict != BoardModel::Verdict::AnswerKnown) {
    ShowVerdictOnNonAnswer(judged.verdict, guess);
    co_return;
  }
  const size_t row = judged.row;
  const size_t length = guess.size();
  ClearGuess();
  if (judged.verdict == BoardModel::Verdict::AnswerKnown) {
    ShakeRow(row, length);
    Sounds().PlayWordRepeat();
    GuessPanel.Close(GuessPanelClass::StateEnum::Exist);
    co_return;
  }
  // Settled at once, though its letters are still flying: no hint reveals or charges for it now, and
  // tracing it again is an answer found before.
  model.Settle(row);
  if (pages) pages->LevelProgressChanged();
  Sounds().PlayWordCorrect();
  if (Seasons().currentSeasonIndex() == 0 && Seasons().currentLevelIndex() == 0 && pages) pages->EndTutorial();
  GuessPanel.Close(GuessPanelClass::StateEnum::Correct);

  // Counting down from the last cell sends the letters in the word's order: with length 3, cell 2
  // gets guess[0] first and cell 0 gets guess[2] last, with betweenAnswerCellEffectDelay after
  // each.
  for (size_t j = length; j-- > 0;) {
    if (Animator* cell = Layout().CellAnimator(row, j)) cell->Play(ShakeState);
    FlyLetterToCell(row, j, guess[length - 1 - j]);
    co_await WaitSeconds{betweenAnswerCellEffectDelay};
  }
  // Found comes later than settled: it waits until the last letter has been sent, so the level
  // does not end in the middle of a row.
  model.MarkFound(row);
  // The checks of two last answers can overlap and both see AllFound. The flag lets one burst
  // through, and a routine that TakeLevelEnd refuses stops below without opening the result.
  if (model.AllFound() && !celebrated) {
    celebrated = true;
    RunForLevel(CelebrateLevelEnd());
  }
  co_await WaitSeconds{1};
  if (!model.AllFound()) co_return;
  co_await WaitSeconds{nextLevelDelay * 0.5f};
  co_await WaitSeconds{nextLevelDelay * 0.5f};
  if (!model.TakeLevelEnd()) co_return;
  EndLevel();
}

// Handles the verdicts CheckAnswer does not treat as answers; what is neither wrong nor a known
// extra word is taken as a new one. The guess is the caller's copy, so it survives ClearGuess.
void FeroltGameManager::ShowVerdictOnNonAnswer(BoardModel::Verdict verdict, const std::u16string& guess) {
  if (verdict == BoardModel::Verdict::Wrong) {
    Sounds().PlayWordWrong();
    GuessPanel.Close(GuessPanelClass::StateEnum::Wrong);
    ClearGuess();
    return;
  }
  if (verdict == BoardModel::Verdict::ExtraWordKnown) {
    Sounds().PlayWordRepeat();
    ClearGuess();
    GuessPanel.Close(GuessPanelClass::StateEnum::Exist);
    return;
  }
  Seasons().RecordExtraWord(guess);
  ClearGuess();
  Sounds().PlayWordExtra();
  GuessPanel.Close(GuessPanelClass::StateEnum::ExtraWord);
  FlyExtraWordCount();
  if (pages) pages->ExtraWordEffect();
}

// A sign that the word counted: a "+1" flies from the guess panel to the extra-word button.
void FeroltGameManager::FlyExtraWordCount() {
  Transform* target = pages ? pages->ExtraWordTarget() : nullptr;
  if (!target || !GuessPanel.guessTxt) return;
  routines.Add(WordsEffect.ShowTextEffect(&GuessPanel.guessTxt->GetTransform(), target, u"+1", {}));
}

void FeroltGameManager::ShakeRow(size_t row, size_t length) {
  for (size_t c = 0; c < length; ++c)
    if (Animator* cell = Layout().CellAnimator(row, c)) cell->Play(ShakeState);
}

// Shared by restored answers, hints and landing flights. The colour is chosen afresh each time, so
// a cell the model still lists as hinted keeps the hint colour when its answer is traced. A cell
// without a label is skipped.
void FeroltGameManager::ShowLetterInCell(size_t row, size_t cell, char16_t letter, const char* state) {
  const AnswerLineDataClass& grid = Layout();
  TextLabel* label = grid.Label(row, cell);
  if (!label) return;
  label->SetText(std::u16string(1, letter));
  label->color = model.IsRevealedByHint(row, cell) ? hintedLetterColor : solvedLetterColor;
  grid.Background(row, cell)->sprite = selectedAnswerSpr;
  if (!state) return;
  if (Animator* animator = grid.CellAnimator(row, cell)) animator->Play(state);
}

// Every shown wheel item with the letter sends one; each landing fills the cell (the same way).
void FeroltGameManager::FlyLetterToCell(size_t row, size_t cell, char16_t letter) {
  TextLabel* target = Layout().Label(row, cell);
  if (!target) return;
  // The landing runs later, so it holds a weak reference and does nothing once the board is gone.
  const WeakRef<FeroltGameManager> board(this);
  for (size_t k = 0; k < ShownLetters(); ++k) {
    const std::u16string& shown = WordsTxt[k]->Text();
    if (shown.empty() || shown.front() != letter) continue;
    WordsAnimator[k]->Play(EffectState);
    // A flight of an earlier level is stopped before it lands, so the landing is always this level's.
    routines.Add(WordsEffect.ShowTextEffect(&WordsTxt[k]->GetTransform(), &target->GetTransform(), letter,
                                            [board, row, cell, letter] {
                                              if (FeroltGameManager* landed = board.Get())
                                                landed->ShowLetterInCell(row, cell, letter, SelectState);
                                            }));
  }
}

// The burst waits for the last letters to land, a second at most, and leaves the result's timing
// alone: it runs beside the routine that opens it.
Routine FeroltGameManager::CelebrateLevelEnd() {
  const float latest = Time::GameTime() + 1;
  co_await WaitUntil{[this, latest] { return WordsEffect.InFlight() == 0 || Time::GameTime() >= latest; }};
  WordsEffect.ShowLevelEndEffect(answersPanel->GetTransform());
}

// As the end of CheckAnswer: the same waits before the result.
Routine FeroltGameManager::EndRestoredLevel() {
  // One wait as long as CheckAnswer's three together: with nextLevelDelay 2, those are 1 + 1 + 1
  // seconds and this is 3.
  co_await WaitSeconds{1 + nextLevelDelay};
  if (!model.TakeLevelEnd()) co_return;
  EndLevel();
}

void FeroltGameManager::EndLevel() {
  // Without pages only a warning is logged; the registered back actions are dropped in both cases.
  if (pages) {
    pages->ShowResultPage();
    pages->HideExtraWordPopUp();
  } else {
    Log::Warning("the level is finished, but no result page is linked to the word board");
  }
  BackManager::Instance()->RemoveAllActions();
}

// --- hints ---

bool FeroltGameManager::Hint() {
  // Returns true only when a hint was given. Reveal shows one cell; Complete sends the whole
  // answer through CheckAnswer, so that it is settled, reported to the pages and celebrated like a
  // traced one.
  if (!boardReady || !currentLevel || model.HintPointer() >= NoHintLeft) return false;
  Sounds().PlayHint();
  const BoardModel::HintStep step = model.NextHint();
  switch (step.kind) {
    case BoardModel::HintKind::Reveal:
      ShowLetterInCell(step.row, step.cell, step.letter, ShakeState);
      if (pages) pages->LevelProgressChanged();
      return true;
    case BoardModel::HintKind::Complete:
      RunForLevel(CheckAnswer(model.Answers()[step.row]));
      return true;
    case BoardModel::HintKind::None:
      break;
  }
  return false;
}

// --- shuffling ---

void FeroltGameManager::ApplyShuffle() {
  if (!boardReady || shuffling) return;
  const auto layout = static_cast<size_t>(structureOfWordsIndex);
  // The count comes from the layout and is held between 0 and the items built: a count of 8 with 7
  // items shuffles 7, and an index out of range shuffles none.
  const size_t n = layout < structureOfWords.size()
                       ? std::min(static_cast<size_t>(std::max(structureOfWords[layout].count, 0)), WordsTxt.size())
                       : 0;
  std::vector<BoardShuffle::Item> items;
  for (size_t k = 0; k < n; ++k) items.push_back({&ItemRoot(k), WordsAnimator[k]});
  Sounds().PlayShuffle();
  shuffle.Start(items, shuffleSpeed, routines);
}

// --- the level's routines ---

RoutineHandle FeroltGameManager::RunForLevel(Routine routine) {
  // Routines that work on the level start here: without the handle in the group, StopLevelRoutines
  // could not stop them.
  RoutineHandle handle = StartRoutine(std::move(routine));
  routines.Add(handle);
  return handle;
}

void FeroltGameManager::StopLevelRoutines() {
  // The routines stop first, so that nothing lands any more; HideInFlight then deals with the
  // flights cut short, and shuffle.Stop restores the size and animators of items left on the way.
  routines.StopAll();
  WordsEffect.HideInFlight();
  shuffle.Stop();
}

}  // namespace TavroWordGame
