/*
 * Connects the game page's buttons, coin counter, tutorials and saved level progress with the word
 * board on the same object. Init prepares the board and gives it this page; Awake wires the
 * buttons; Show refreshes the coins and the extra-word button, and the level's tutorial waits for
 * the end of the show animation. Coins and progress are read from the player database on each use,
 * so the page keeps no copy that could go stale. Tutorial buttons may be moved to another parent
 * for a while, and the press handlers bring them back.
 */
#include "screens/GamePageController.h"

#include <charconv>
#include <string>

#include "board/FeroltGameManager.h"
#include "board/TutorialManager.h"
#include "data/DatabaseManager.h"
#include "data/KeyPrefsHelper.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "frame/PageChanger.h"
#include "screens/ExtraWordPopUpController.h"
#include "screens/PausePopUpController.h"
#include "screens/ResultPageController.h"
#include "screens/ShopPageController.h"
#include "screens/TutorialMessagePopUp.h"
#include "services/AndroidNativeHelper.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"
#include "toolkit/PersianTextFixHelper.h"
#include "toolkit/Tween.h"

namespace TavroWordGame {

TAVRO_COMPONENT(GamePageController);
// The variable exists only for its initialiser, which registers the page during static
// initialisation, before any code asks for the Game place.
[[maybe_unused]] static const bool gamePlaceRegistered = PageChanger::RegisterPage<GamePageController>(PagesEnum::Game);

namespace {

// The counter counts a thousand coins a second.
constexpr float kCountSecondsPerCoin = 0.001f;

int32_t Balance() { return DatabaseManager::Instance()->CurrencyProfile.Coin.Value(); }

bool ExtraWordRewardReady() { return DatabaseManager::Instance()->SeasonsData.ExtraWordReward.RewardReady(); }

std::u16string Decimal(int32_t value) { return engine::U16(std::to_string(value)); }

// The number a label shows, or 0 when it shows none.
int32_t ShownNumber(const engine::TextLabel& label) {
  const std::string text = engine::Utf16ToUtf8(label.Text());
  int32_t value = 0;
  // The whole text must be a number: "1200" gives 1200, while "1,200" stops at the comma and
  // counts as 0, as does an empty label.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) {
    engine::Log::Warning("GamePage: the coin counter shows \"" + text + "\", not a number; counting from 0");
    return 0;
  }
  return value;
}

}  // namespace

void GamePageController::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("pauseBtn", pauseBtn)("extraWordBtn", extraWordBtn)("coinPanel", coinPanel)("coinCountTxt", coinCountTxt);
  f("hintPrice", hintPrice)("hintPirceTxt", hintPirceTxt)("hintBtn", hintBtn)("shopBtn", shopBtn)("inviteBtn",
                                                                                                  inviteBtn);
  f("levelTitleTxt", levelTitleTxt);
}

// Looked up on each call and null when the page has no board, so callers check it or rely on a
// caller that did.
FeroltGameManager* GamePageController::Board() const { return GetComponent<FeroltGameManager>(); }

void GamePageController::Init() {
  SceneBehaviourUI::Init();
  if (FeroltGameManager* board = Board()) {
    // The board is initialised before it receives the page.
    board->InitBoard();
    board->SetPages(this);
  } else {
    engine::Log::Error("GamePage: the page carries no word board");
  }
}

void GamePageController::Awake() {
  SceneBehaviourUI::Awake();
  if (extraWordBtn) {
    extraWordBtn->onClick.AddListener([this] { OnExtraWordButton(); });
    extraWordAnimator = extraWordBtn->GetComponent<engine::Animator>();
  }
  if (pauseBtn) pauseBtn->onClick.AddListener([this] { PauseGame(); });
  if (hintPirceTxt) hintPirceTxt->SetText(Decimal(hintPrice));
  if (hintBtn) hintBtn->onClick.AddListener([this] { OnHintButton(); });
  if (inviteBtn)
    inviteBtn->onClick.AddListener([] {
      ZintarEngine::AndroidNativeHelper::ShareScreenShotNS({});
      GameAnalyticsManager::Click(PageAddress, InviteEvent);
    });
  if (shopBtn) shopBtn->onClick.AddListener([this] { OpenShop(); });
}

void GamePageController::Show() {
  SceneBehaviourUI::Show();
  UpdateCoin(false);
  AudioManager::Instance()->PlayMusicGame();
  ShowExtraWordState();
}

// Starts the tutorial only now, so that its message does not appear over a page still animating
// in.
void GamePageController::ShowEndAnimation() {
  SceneBehaviourUI::ShowEndAnimation();
  ShowLevelTutorial();
}

void GamePageController::Hide() {
  // Read before the base hides the page. Hiding a page that was not shown must not end a tutorial,
  // which could belong to another page.
  const bool wasShown = show();
  SceneBehaviourUI::Hide();
  AudioManager::Instance()->PlayMusicMenu();
  // A board tutorial left running would keep its button and hand over the next page.
  if (wasShown) EndTutorial();
}

void GamePageController::PauseGame() {
  PausePopUpController::Instance()->Show();
  AudioManager::Instance()->SFX.PlayClick();
  GameAnalyticsManager::Click(PageAddress, PauseGameEvent);
}

void GamePageController::PauseOnReturn() {
  // Read before Instance(): a game page that was never shown is not made here.
  if (PageChanger::CurrentPage != PagesEnum::Game) return;
  GamePageController* page = Instance();
  const FeroltGameManager* board = page->Board();
  // Pausing makes sense only during play: the page is shown, a level is laid out and it has not
  // ended.
  if (!page->show() || !board || !board->levelData() || board->endGame()) return;
  // An entry on the back stack means something is already open over the game, so the pause pop-up
  // would only cover it.
  if (BackManager::Instance()->HaveAction() || PausePopUpController::Instance()->show()) return;
  // A tutorial holds the board under its own layer until the player does what it shows.
  if (const TutorialManager* tutorial = TutorialManager::Find(); tutorial && tutorial->Dimmed()) return;
  PausePopUpController::Instance()->Show();
}

void GamePageController::OpenShop() {
  GameAnalyticsManager::Click(PageAddress, ShopEvent);
  ShopPageController::Instance()->Show();
  // The shop opens over the game page, and this entry lets the back action close it again.
  BackManager::Instance()->AddAction([] { ShopPageController::Instance()->Hide(); });
}

void GamePageController::ShowLevelTitle(const SeasonGameClass& season, const LevelDataClass& level) {
  if (!levelTitleTxt) return;
  // Names and numbers are stored in display form; the label reads from the right: the season, then
  // the level.
  static const std::u16string levelWord = PersianTextFixHelper::GetLineFixed(LevelWord);
  levelTitleTxt->SetText(level.name + u" " + levelWord + u" \u060C" + season.name);
}

void GamePageController::UpdateCoin(bool counterBase) {
  if (coinPanel) coinPanel->Play(ShakeState);
  // Stopped before the label is read or written: a new count then starts from the number the old
  // one had reached, and the old one cannot overwrite a balance written directly.
  TweenCoinCounter.Stop();
  if (!coinCountTxt) return;
  // True counts from the number on the label to the balance, so a gap of 250 coins takes a quarter
  // of a second; false writes the balance at once, as when the page opens.
  if (counterBase)
    TweenCoinCounter =
        Tween::CounterTo(coinCountTxt, ShownNumber(*coinCountTxt), Balance(), kCountSecondsPerCoin, true);
  else
    coinCountTxt->SetText(Decimal(Balance()));
}

void GamePageController::Hint() {
  GameAnalyticsManager::Click(PageAddress, HintEvent);
  // A balance equal to the price is enough: at a price of 100, 100 coins buy the hint and 99 lead
  // to the shop, before the board is touched.
  if (Balance() < hintPrice) {
    // Exactly as if the shop button were pressed.
    if (shopBtn)
      shopBtn->onClick.Invoke();
    else
      OpenShop();
    return;
  }
  FeroltGameManager* board = Board();
  // The hint and its charge are one commit.
  ZintarEngine::KeyPrefsHelper::Transaction saving;
  // The board goes first and the charge follows only on success, so a hint that could not be given
  // costs nothing.
  if (!board || !board->Hint()) return;
  DatabaseManager::Instance()->CurrencyProfile.Coin.AddValue(-hintPrice);
  UpdateCoin(true);
}

void GamePageController::OnHintButton() {
  // The hint comes before the button is put back, and the button goes back even when the press led
  // to the shop or gave no hint.
  Hint();
  ReturnFromTutorial(hintBtn);
}

void GamePageController::OnExtraWordButton() {
  GameAnalyticsManager::Click(PageAddress, ExtraWordEvent);
  BackManager::Instance()->AddAction([this] {
    ExtraWordPopUpController::Instance()->Hide();
    // The reward may have been taken inside the pop-up, so the button's animation is chosen again
    // when it closes.
    ShowExtraWordState();
  });
  ExtraWordPopUpController::Instance()->Show();
  ReturnFromTutorial(extraWordBtn);
}

// Also when pressed before the tutorial has lifted it: the tutorial must not lift it afterwards.
void GamePageController::ReturnFromTutorial(engine::Button* btn) {
  if (!btn || !inviteBtn) return;
  // The invite button is not one of those passed in here, so its parent serves as the place where
  // the others belong.
  engine::SceneObject* home = inviteBtn->GameObject().Parent();
  // Noted before the tutorial is ended, so the decision rests on where the button stood when it
  // was pressed.
  const bool lifted = btn->GameObject().Parent() != home;
  if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->EndTutorialOf(&btn->GetTransform(), true);
  // A button still in its place keeps its position among its siblings; only a lifted one is
  // attached again, as the last of them.
  if (!lifted) return;
  btn->GameObject().SetParent(home, true);
  btn->GetTransform().SetAsLastSibling();
}

// The resting look of the button: the ready animation while a reward waits, otherwise none.
// ExtraWordEffect differs only in the second case, where it shakes the button.
void GamePageController::ShowExtraWordState() {
  if (extraWordAnimator) extraWordAnimator->Play(ExtraWordRewardReady() ? IdleState : NullState);
}

void GamePageController::ExtraWordEffect() {
  if (extraWordAnimator) extraWordAnimator->Play(ExtraWordRewardReady() ? IdleState : ShakeState);
}

engine::Transform* GamePageController::ExtraWordTarget() const {
  return extraWordBtn ? &extraWordBtn->GetTransform() : nullptr;
}

void GamePageController::EndTutorial() {
  if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->DeacTive(true);
}

void GamePageController::ShowResultPage() {
  ResultPageController* result = ResultPageController::Instance();
  // The level is over and the back stack is emptied: whatever else is open over the game (the
  // shop, the pause pop-up, another pop-up) closes now, or it would stay shown for good. A player
  // who has left for the map meanwhile keeps the map under the result.
  HideAllBut({this, result, PageChanger::CurrentPageInstance()});
  result->Show();
}

// Empty without a board, without a level on it, or when PlaceOf finds no place for that level;
// callers then leave the saved progress alone.
std::optional<LevelProgressClass::Place> GamePageController::BoardLevelPlace() const {
  const FeroltGameManager* board = Board();
  const LevelDataClass* level = board ? board->levelData() : nullptr;
  if (!level) return std::nullopt;
  return LevelProgressClass::PlaceOf(DatabaseManager::Instance()->SeasonsData.Seasons, *level);
}

void GamePageController::LevelLaidOut(const LevelDataClass& level) {
  const std::optional<LevelProgressClass::Place> place =
      LevelProgressClass::PlaceOf(DatabaseManager::Instance()->SeasonsData.Seasons, level);
  // The record is read and handed over only when both the board and the level's place are known;
  // otherwise the level stays as it was laid out.
  if (FeroltGameManager* board = Board(); board && place) board->RestoreProgress(LevelProgressClass::Read(*place));
}

// A finished level keeps no record: the write that gives its last answer removes it.
void GamePageController::LevelProgressChanged() {
  const FeroltGameManager* board = Board();
  const std::optional<LevelProgressClass::Place> place = BoardLevelPlace();
  if (!board || !place) return;
  const BoardModel& model = board->Model();
  bool finished = true;
  // Every answer must be settled: with four of five the progress is written, with the fifth the
  // record is removed. A board with no answers also counts as finished.
  for (size_t row = 0; row < model.Answers().size(); ++row) finished = finished && model.IsSettled(row);
  if (finished)
    LevelProgressClass::Remove(*place);
  else
    LevelProgressClass::Write(*place, board->Progress());
}

void GamePageController::HideExtraWordPopUp() { ExtraWordPopUpController::Instance()->Hide(); }

void GamePageController::ShowLevelTutorial() {
  const FeroltGameManager* board = Board();
  const LevelDataClass* level = board ? board->levelData() : nullptr;
  // The message decides whether there is a tutorial at all: with an empty one, the tutorial type
  // is not even looked at.
  if (!level || level->msgTutorial.empty()) return;
  // Any tutorial still running ends before the message opens, and the next one starts from the
  // message's callback.
  if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->DeacTive(true);
  TutorialMessagePopUp::Instance()->Show(level->msgTutorial, [this] { DispatchTutorial(); });
}

void GamePageController::DispatchTutorial() {
  // Board and level are looked up again because this runs later, from the message's callback, when
  // the level seen before may be gone. The tutorials called below rely on this check and use the
  // board without one of their own.
  const FeroltGameManager* board = Board();
  const LevelDataClass* level = board ? board->levelData() : nullptr;
  if (!level) return;
  switch (level->tutorialType) {
    case TutorialType::ShowAnswer:
      FirstLevelTutorial();
      break;
    case TutorialType::ShowHint:
      SecondLevelTutorial();
      break;
    case TutorialType::ShowExtraWordReward:
      ExtraWordTutorial();
      break;
    case TutorialType::Nothing:
      break;
  }
}

// Compares with the player's progress, not with the level on the board. Replaying an earlier level
// therefore shows its message again but not the hand or the highlighted button. Both indexes start
// at 0, so (0, 4) is the fifth level of the first season.
bool GamePageController::PlayerIsOnLevel(int32_t season, int32_t level) const {
  const SeasonsProfile& progress = DatabaseManager::Instance()->SeasonsData;
  return progress.currentSeasonIndex() == season && progress.currentLevelIndex() == level;
}

void GamePageController::FirstLevelTutorial() {
  if (!PlayerIsOnLevel(0, 0)) return;
  // Board() is used unchecked here because DispatchTutorial has already found a level on it.
  if (TutorialManager* tutorial = TutorialManager::Find())
    tutorial->DragHand(Board()->handPosForShowAnswer, TutorialManager::ShowAnswer);
}

void GamePageController::SecondLevelTutorial() {
  const FeroltGameManager* board = Board();
  // Without the animator there is nothing to highlight, so the tutorial ends with its message.
  if (!PlayerIsOnLevel(0, 1) || !board->hintAnimator) return;
  const engine::Vector2 at = board->handPosForHint;
  if (TutorialManager* tutorial = TutorialManager::Find())
    tutorial->ShowTutorialBtn(&board->hintAnimator->GetTransform(), {at.x, at.y, 0}, TutorialManager::Scale, true);
}

void GamePageController::ExtraWordTutorial() {
  const FeroltGameManager* board = Board();
  if (!PlayerIsOnLevel(0, 4) || !board->extraWordBoxAnimator) return;
  const engine::Vector2 at = board->handPosForExtraWord;
  if (TutorialManager* tutorial = TutorialManager::Find())
    tutorial->ShowTutorialBtn(&board->extraWordBoxAnimator->GetTransform(), {at.x, at.y, 0}, TutorialManager::Scale,
                              true);
}

}  // namespace TavroWordGame
