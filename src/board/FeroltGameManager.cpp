#include "board/FeroltGameManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "board/ExtensionHelper.h"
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
constexpr Vector3 kPulseScale{1.2f, 1.2f, 1.2f};
constexpr Vector3 kRestScale{1, 1, 1};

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
  if (instance.Get() == this) return;
  instance = this;
  if (!CheckAuthored()) return;
  GuessPanel.Init();
  wordsPanelRect = &wordsPanel->GetTransform();
  if (line->Points().empty()) line->AddPoint(PointerInWheel());
  AnswerSingleLineData.Init();
  AnswerDualLineData.Init();
  if (const TextLabel* cell = AnswerSingleLineData.Label(0, 0)) solvedLetterColor = cell->color;
  InitWords();
  if (shuffleBtn) shuffleBtn->onClick.AddListener([this] { ApplyShuffle(); });
  boardReady = true;
}

void FeroltGameManager::InitWords() {
  const size_t count = static_cast<size_t>(std::max(wordsCount, 0));
  WordsTxt.clear();
  WordsAnimator.clear();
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
  ++levelGeneration;
  StopShuffle();
  currentLevel = &level;
  lineType = level.answers.size() > kSingleColumnAnswers ? LineEnum::Dual : LineEnum::Single;
  GuessPanel.Close(GuessPanelClass::StateEnum::Default);
  ClearGuess();
  model.StartLevel(level.answers, level.WheelLetters());
  for (size_t i = 0; i < structureOfWords.size(); ++i) {
    if (structureOfWords[i].count == static_cast<int32_t>(words().size())) {
      structureOfWordsIndex = static_cast<int32_t>(i);
      break;
    }
  }
  ReportMisfits(level);
  AnswerSingleLineData.Reset();
  AnswerDualLineData.Reset();
  deckImg->sprite = season.Assets.deckSpr;
  LayOutGrid(season, level);
  LayOutWheel();
  answersPanel->Play(ShowState);
  wordsPanel->Play(ShowState);
  if (pages) {
    pages->ShowLevelTitle(season, level);
    pages->LevelLaidOut(level);
  }
}

std::optional<size_t> FeroltGameManager::UnsettledRow(const std::u16string& answer) const {
  const std::vector<std::u16string>& answers = model.Answers();
  for (size_t row = 0; row < answers.size(); ++row)
    if (answers[row] == answer && !model.IsSettled(row)) return row;
  return std::nullopt;
}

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
    for (size_t cell = 0; cell < length; ++cell) ShowLetterInCell(*row, cell, answer[length - 1 - cell], nullptr);
  }
  for (const LevelProgressClass::Letter& letter : progress.revealed) {
    const std::optional<size_t> row = UnsettledRow(letter.answer);
    const auto position = static_cast<size_t>(letter.position);
    if (!row || position >= letter.answer.size()) {
      Log::Warning("the stored progress of " + name + " names a letter of \"" + Utf16ToUtf8(letter.answer) +
                   "\" that the level does not show; it is left out");
      continue;
    }
    const size_t cell = letter.answer.size() - 1 - position;
    if (model.RevealCell(*row, cell)) ShowLetterInCell(*row, cell, letter.answer[position], nullptr);
  }
  if (model.AllFound()) {
    Log::Warning("the stored progress of " + name + " finds every answer; the level ends");
    if (pages) pages->LevelProgressChanged();
    StartRoutine(EndRestoredLevel(levelGeneration));
  }
}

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

void FeroltGameManager::ReportMisfits(const LevelDataClass& level) const {
  const std::string name = "level \"" + Utf16ToUtf8(level.name) + "\"";
  const AnswerLineDataClass& grid = Layout();
  if (level.answers.empty()) Log::Error(name + " has no answers: it cannot be finished");
  if (level.answers.size() > grid.RowCount())
    Log::Error(name + " has " + std::to_string(level.answers.size()) + " answers; the grid shows " +
               std::to_string(grid.RowCount()));
  for (const std::u16string& answer : level.answers)
    if (answer.size() > static_cast<size_t>(std::max(grid.lineOfItemsCount, 0)))
      Log::Error(name + ": the answer \"" + Utf16ToUtf8(answer) + "\" is longer than a grid row");
  if (words().size() > WordsTxt.size())
    Log::Error(name + " has " + std::to_string(words().size()) + " wheel letters; the wheel has " +
               std::to_string(WordsTxt.size()) + " letter items");
  const bool hasLayout = std::any_of(structureOfWords.begin(), structureOfWords.end(), [this](const auto& layout) {
    return layout.count == static_cast<int32_t>(words().size());
  });
  if (!hasLayout) Log::Error(name + ": no wheel layout is made for " + std::to_string(words().size()) + " letters");
}

void FeroltGameManager::LayOutGrid(const SeasonGameClass& season, const LevelDataClass& level) {
  AnswerLineDataClass& grid =
      lineType == LineEnum::Dual ? static_cast<AnswerLineDataClass&>(AnswerDualLineData) : AnswerSingleLineData;
  std::vector<size_t> lengths;
  for (size_t r = 0; r < grid.RowCount() && r < level.answers.size(); ++r) {
    grid.lines[r]->Owner().SetActive(true);
    const size_t length = level.answers[r].size();
    lengths.push_back(length);
    for (size_t c = 0; c < grid.items[r].size(); ++c) {
      SceneObject* cell = grid.Cell(r, c);
      if (!cell) continue;
      cell->SetActive(c < length);
      grid.Background(r, c)->sprite = season.Assets.answerBGSpr;
      grid.Label(r, c)->SetText(u"");
      grid.Label(r, c)->color = solvedLetterColor;
    }
  }
  grid.Arrange(lengths);
}

void FeroltGameManager::LayOutWheel() {
  const StructureOfWordsClass* layout = static_cast<size_t>(structureOfWordsIndex) < structureOfWords.size()
                                            ? &structureOfWords[static_cast<size_t>(structureOfWordsIndex)]
                                            : nullptr;
  const std::u16string& letters = words();
  for (size_t k = 0; k < WordsTxt.size(); ++k) {
    Transform& root = ItemRoot(k);
    if (k < letters.size()) {
      root.Owner().SetActive(true);
      WordsTxt[k]->SetText(std::u16string(1, letters[k]));
      if (layout && k < layout->points.size()) root.SetLocalPosition({layout->points[k].x, layout->points[k].y, 0});
    } else {
      root.Owner().SetActive(false);
    }
  }
}

// --- tracing ---

void FeroltGameManager::RecieveChar(int32_t index) {
  if (!boardReady || !Input::GetPointer()) return;
  if (index < 0 || static_cast<size_t>(index) >= WordsTxt.size()) return;
  TraceOnto(static_cast<size_t>(index));
}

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
  for (size_t item : model.GuessItems()) WordsAnimator[item]->Play(IdleState);
  model.ClearGuess();
  line->ClearPoints();
}

// The hit circle of a letter is the disc drawn for it: the circle inside its rectangle.
const std::vector<LetterTrace::Circle>& FeroltGameManager::LetterCircles() {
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
  if (Input::GetPointerDown() || !trace.Begun()) {
    trace.Begin(path.Empty() ? Input::PointerPosition() : path[0], hitCircles);
    for (size_t item : model.GuessItems()) trace.MarkInside(item);
  }
  for (const Vector2 point : path) {
    const Vector2 from = trace.LastPoint();
    entered.clear();
    trace.MoveTo(point, hitCircles, entered);
    for (size_t item : entered)
      if (ReachesItem(item, LetterTrace::DeepestPoint(from, point, hitCircles[item]))) TraceOnto(item);
  }
}

void FeroltGameManager::LineDrawer() {
  curLocalMousePoint = PointerInWheel();
  line->SetCurPoint(curLocalMousePoint);
}

void FeroltGameManager::OnEnable() { hintShake.WaitRandom(); }

void FeroltGameManager::Update() {
  if (!boardReady) return;
  // The letters passed on the way to where the pointer was lifted count too.
  if (Input::GetPointer() || Input::GetPointerUp()) FollowPointer();
  if (Input::GetPointerUp()) trace.End();
  if (Input::GetPointerUp() && !answerGuessNow().empty())
    StartRoutine(CheckAnswer(u""));
  else if (Input::GetPointer())
    LineDrawer();
  hintShake.Update(hintAnimator);
}

// --- checking ---

Routine FeroltGameManager::CheckAnswer(std::u16string answer) {
  if (!answer.empty()) model.SetGuess(answer);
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

  // A routine outlives the level it judges when another level is laid out meanwhile: it then stops.
  const uint64_t generation = levelGeneration;
  for (size_t j = length; j-- > 0;) {
    if (Animator* cell = Layout().CellAnimator(row, j)) cell->Play(ShakeState);
    FlyLetterToCell(row, j, guess[length - 1 - j]);
    co_await WaitSeconds{betweenAnswerCellEffectDelay};
    if (generation != levelGeneration) co_return;
  }
  model.MarkFound(row);
  if (model.AllFound() && celebratedLevel != generation) {
    celebratedLevel = generation;
    StartRoutine(CelebrateLevelEnd(generation));
  }
  co_await WaitSeconds{1};
  if (generation != levelGeneration) co_return;
  if (!model.AllFound()) co_return;
  co_await WaitSeconds{nextLevelDelay * 0.5f};
  co_await WaitSeconds{nextLevelDelay * 0.5f};
  if (generation != levelGeneration || !model.TakeLevelEnd()) co_return;
  EndLevel();
}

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
  WordsEffect.ShowTextEffect(&GuessPanel.guessTxt->GetTransform(), target, u"+1", {});
}

void FeroltGameManager::ShakeRow(size_t row, size_t length) {
  for (size_t c = 0; c < length; ++c)
    if (Animator* cell = Layout().CellAnimator(row, c)) cell->Play(ShakeState);
}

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
  const WeakRef<FeroltGameManager> board(this);
  const uint64_t generation = levelGeneration;
  for (size_t k = 0; k < ShownLetters(); ++k) {
    const std::u16string& shown = WordsTxt[k]->Text();
    if (shown.empty() || shown.front() != letter) continue;
    WordsAnimator[k]->Play(EffectState);
    WordsEffect.ShowTextEffect(&WordsTxt[k]->GetTransform(), &target->GetTransform(), letter,
                               [board, generation, row, cell, letter] {
                                 FeroltGameManager* landed = board.Get();
                                 if (landed && landed->levelGeneration == generation)
                                   landed->ShowLetterInCell(row, cell, letter, SelectState);
                               });
  }
}

// The burst waits for the last letters to land, a second at most, and leaves the result's timing
// alone: it runs beside the routine that opens it.
Routine FeroltGameManager::CelebrateLevelEnd(uint64_t generation) {
  const float latest = Time::GameTime() + 1;
  co_await WaitUntil{[this, latest] { return WordsEffect.InFlight() == 0 || Time::GameTime() >= latest; }};
  if (generation != levelGeneration) co_return;
  WordsEffect.ShowLevelEndEffect(answersPanel->GetTransform());
}

// As the end of CheckAnswer: the same waits before the result.
Routine FeroltGameManager::EndRestoredLevel(uint64_t generation) {
  co_await WaitSeconds{1 + nextLevelDelay};
  if (generation != levelGeneration || !model.TakeLevelEnd()) co_return;
  EndLevel();
}

void FeroltGameManager::EndLevel() {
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
  if (!boardReady || !currentLevel || model.HintPointer() >= NoHintLeft) return false;
  Sounds().PlayHint();
  const BoardModel::HintStep step = model.NextHint();
  switch (step.kind) {
    case BoardModel::HintKind::Reveal:
      ShowLetterInCell(step.row, step.cell, step.letter, ShakeState);
      if (pages) pages->LevelProgressChanged();
      return true;
    case BoardModel::HintKind::Complete:
      StartRoutine(CheckAnswer(model.Answers()[step.row]));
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
  const size_t n = layout < structureOfWords.size()
                       ? std::min(static_cast<size_t>(std::max(structureOfWords[layout].count, 0)), WordsTxt.size())
                       : 0;
  // An item still on its way from the last shuffle counts as standing where it is going.
  std::vector<Vector3> places;
  for (size_t k = 0; k < n; ++k)
    places.push_back(k < shuffleTweens.size() && shuffleTweens[k].IsRunning() ? shuffleTargets[k]
                                                                              : ItemRoot(k).LocalPosition());
  StopShuffle();
  shuffling = n > 0;
  Sounds().PlayShuffle();
  ExtensionHelper::Shuffle(places, static_cast<int32_t>(n));
  shuffleTweens.assign(n, {});
  shuffleTargets = places;
  for (size_t k = 0; k < n; ++k) {
    Transform* t = &ItemRoot(k);
    const float speed = shuffleSpeed;
    const Vector3 place = places[k];
    auto steps = std::make_shared<const std::vector<TweenStep>>(std::vector<TweenStep>{
        [t, speed](Tween::Callback next) {
          return Tween::MoveTo(t, {0, 0, 0}, speed, true, false, true, next);
        },
        [t, speed](Tween::Callback next) { return Tween::ScaleTo(t, kPulseScale, 2 * speed, true, true, next); },
        [t, speed](Tween::Callback next) { return Tween::ScaleTo(t, kRestScale, 2 * speed, true, true, next); },
        [t, speed](Tween::Callback next) { return Tween::ScaleTo(t, kPulseScale, 2 * speed, true, true, next); },
        [t, speed](Tween::Callback next) { return Tween::ScaleTo(t, kRestScale, 2 * speed, true, true, next); },
        [t, speed, place](Tween::Callback next) { return Tween::MoveTo(t, place, speed, true, false, true, next); },
    });
    WordsAnimator[k]->SetEnabled(false);  // so that its poses do not fight the motion
    RunShuffleStep(k, steps, 0);
  }
}

void FeroltGameManager::RunShuffleStep(size_t item, std::shared_ptr<const std::vector<TweenStep>> steps, size_t index) {
  if (index == steps->size()) {
    shuffling = false;
    WordsAnimator[item]->SetEnabled(true);
    return;
  }
  const WeakRef<FeroltGameManager> board(this);
  shuffleTweens[item] = (*steps)[index]([board, item, steps, index] {
    if (FeroltGameManager* running = board.Get()) running->RunShuffleStep(item, steps, index + 1);
  });
}

// Stops what is left of the last shuffle: a new level puts the items on its own points, and a new
// shuffle takes over the motion.
void FeroltGameManager::StopShuffle() {
  for (size_t k = 0; k < shuffleTweens.size(); ++k) {
    if (!shuffleTweens[k].IsRunning()) continue;
    Tween::Stop(shuffleTweens[k]);
    ItemRoot(k).SetLocalScale(kRestScale);
    WordsAnimator[k]->SetEnabled(true);
  }
  shuffleTweens.clear();
  shuffling = false;
}

}  // namespace TavroWordGame
