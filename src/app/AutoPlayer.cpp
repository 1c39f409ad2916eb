/*
 * Plays levels through the game's own pages: it reads the controllers to learn where the game
 * stands, and acts on them by taps, traces and the back button of driver_. PlayLevel opens the
 * level, clears its tutorial, traces the answers and takes the result, in that order, because each
 * step starts from the state the one before waited for. Waiting means stepping the game until a
 * condition holds or a limit runs out. A step that cannot go on returns false through Fail, which
 * keeps the reason in problem_, and the steps after it are skipped.
 */
#include "app/AutoPlayer.h"

#include <string>

#include "board/FeroltGameManager.h"
#include "board/TutorialManager.h"
#include "data/DatabaseManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "frame/PageChanger.h"
#include "screens/DailyRewardPage.h"
#include "screens/ExtraWordPopUpController.h"
#include "screens/GamePageController.h"
#include "screens/MainMenuPageController.h"
#include "screens/MapPageController.h"
#include "screens/ResultPageController.h"
#include "screens/SelectLevelPageController.h"
#include "screens/TutorialMessagePopUp.h"

using namespace TavroWordGame;

namespace {

// Generous limits: every wait of the game is well below them.
constexpr float kPageWait = 5;
// Used both for the board to take a traced answer and for the result page to open.
constexpr float kAnswerWait = 6;
// The splash fills its bar before the main menu comes.
constexpr float kSplashWait = 3;

// Looked up at each call, so the indexes read through it are those of the moment and may differ
// before and after a level.
SeasonsProfile& Progress() { return DatabaseManager::Instance()->SeasonsData; }

}  // namespace

// Returns false in every case, so a step can report and stop in one statement. The driver's own
// last problem, if it has one, is added in brackets after the message.
bool AutoPlayer::Fail(std::string problem) {
  problem_ = std::move(problem);
  if (!driver_.LastProblem().empty()) problem_ += " (" + driver_.LastProblem() + ")";
  return false;
}

// Stops at the first level that fails. A count of zero or less plays nothing and succeeds.
bool AutoPlayer::Play(int32_t levels) {
  for (int32_t i = 0; i < levels; ++i)
    if (!PlayLevel()) return false;
  return true;
}

bool AutoPlayer::PlayLevel() {
  // Kept from before the level is played, so the line printed at the end names this level even if
  // progress has moved on by then.
  const int32_t season = Progress().currentSeasonIndex();
  const int32_t level = Progress().currentLevelIndex();
  if (!OpenCurrentLevel() || !CloseTutorialMessage() || !FollowTutorial()) return false;
  // Only valid to ask once OpenCurrentLevel has seen the board show the level. The pointer leads
  // into the progress data and not into the board, which is why it can still be read after the
  // result is closed.
  const LevelDataClass* played = FeroltGameManager::Instance()->levelData();
  if (!TraceAnswers(*played) || !TakeResult()) return false;
  out_ << "season " << season << ", level " << level << ": " << played->answers.size() << " answers, "
       << DatabaseManager::Instance()->CurrencyProfile.Coin.Value() << " coins\n";
  // Flushed per level, so a run that stops later has already shown the levels it finished.
  out_.flush();
  return true;
}

bool AutoPlayer::OpenCurrentLevel() {
  SelectLevelPageController* list = SelectLevelPageController::Instance();
  const int32_t season = Progress().currentSeasonIndex();
  const int32_t level = Progress().currentLevelIndex();
  // The list shows the season once the way back from the last level has arrived.
  auto currentButton = [&]() -> engine::Button* {
    if (!list->show() || list->SeasonNow() != season) return nullptr;
    engine::Button* btn = list->LevelButton(level);
    return btn && PointerDriver::IsReachable(btn->GameObject()) ? btn : nullptr;
  };
  // The rating question can lie over the pages on the way, so it is looked for at every step and
  // answered with no.
  auto answerRating = [this] {
    const engine::SceneObject* no = PointerDriver::Find(RateNoPath);
    if (no && PointerDriver::IsReachable(*no)) driver_.Tap(*no);
  };
  // The condition acts as well as tests: each check makes at most one move towards the list and
  // then looks for the button. The same loop therefore works from the splash, the menu, the map or
  // another season's list, within 5 + 3 = 8 in total.
  if (!driver_.StepUntil(
          [&] {
            answerRating();
            WalkToLevelList(season);
            return currentButton() != nullptr;
          },
          kPageWait + kSplashWait))
    return Fail("the level list does not offer season " + std::to_string(season) + ", level " + std::to_string(level));
  // Held by reference because the board is recognised by the address of its level: an equal copy
  // would not match below.
  const LevelDataClass& wanted = Progress().CurrentLevel();
  if (!driver_.Tap(currentButton()->GameObject())) return Fail("the current level's button cannot be pressed");
  auto boardShowsLevel = [&] {
    const FeroltGameManager* board = FeroltGameManager::Instance();
    return board && board->levelData() == &wanted && GamePageController::Instance()->show();
  };
  if (!driver_.StepUntil(boardShowsLevel, kPageWait)) return Fail("the game page does not show the level");
  return true;
}

// One step on the way from wherever the game stands to the level list of season: Play on the main
// menu, the season on the map, or back from the list of another season.
void AutoPlayer::WalkToLevelList(int32_t season) {
  // A missing or covered button is no failure here; the next check of the loop in OpenCurrentLevel
  // tries again.
  auto tapIfReachable = [this](const engine::Button* btn) {
    if (btn && PointerDriver::IsReachable(btn->GameObject())) driver_.Tap(btn->GameObject());
  };
  SelectLevelPageController* list = SelectLevelPageController::Instance();
  // The list is tested first. When it already shows the right season there is nothing to press,
  // only its button to wait for.
  if (list->show()) {
    if (list->SeasonNow() != season) driver_.PressBack();
    return;
  }
  if (PageChanger::CurrentPage == PagesEnum::Home && MainMenuPageController::Instance()->show()) {
    // A daily reward offered over the menu is left for later: playing never changes the balance.
    if (DailyRewardPage* daily = DailyRewardPage::Instance(); daily->show()) {
      tapIfReachable(daily->ExitButton());
      return;
    }
    tapIfReachable(MainMenuPageController::Instance()->PlayButton());
    return;
  }
  // The season must be below the number of map buttons: with 3 buttons, season 3 presses nothing,
  // and a negative index turns into a huge one and is refused too. The caller's wait then runs out
  // and reports it.
  const MapPageController* map = MapPageController::Instance();
  if (PageChanger::CurrentPage == PagesEnum::Map && map->show() &&
      static_cast<size_t>(season) < map->SeasonButtons().size())
    tapIfReachable(map->SeasonButtons()[static_cast<size_t>(season)]);
}

// Only a level with a message text opens the pop-up, so for the others waiting would end in a
// failure. Success means that the pop-up is gone, not merely that its button was pressed.
bool AutoPlayer::CloseTutorialMessage() {
  const LevelDataClass* level = FeroltGameManager::Instance()->levelData();
  if (level->msgTutorial.empty()) return true;
  auto closeReachable = [] {
    const engine::SceneObject* close = PointerDriver::Find(TutorialClosePath);
    return close && PointerDriver::IsReachable(*close);
  };
  if (!driver_.StepUntil(closeReachable, kPageWait)) return Fail("the tutorial message does not open");
  if (!driver_.Tap(TutorialClosePath)) return Fail("the tutorial message cannot be closed");
  if (!driver_.StepUntil([] { return !TutorialMessagePopUp::Instance()->show(); }, kPageWait))
    return Fail("the tutorial message stays open");
  return true;
}

bool AutoPlayer::FollowTutorial() {
  TutorialManager* tutorial = TutorialManager::Find();
  if (!tutorial) return true;
  // A button tutorial dims the screen at once and lifts its button a moment later.
  auto lifted = [tutorial]() -> const engine::SceneObject* {
    // The lifted button is the first child of the tutorial layer; while the layer is empty there
    // is nothing to press yet.
    const engine::Transform* layer = tutorial->TutorialLayer();
    const engine::Transform* btn = layer && layer->ChildCount() > 0 ? layer->Child(0) : nullptr;
    return btn && PointerDriver::IsReachable(btn->Owner()) ? &btn->Owner() : nullptr;
  };
  // Needs no wait, as the dimming is there at once; an undimmed screen has no button to follow.
  if (!tutorial->Dimmed()) return true;
  if (!driver_.StepUntil([&] { return lifted() != nullptr && tutorial->HandShown(); }, kPageWait))
    return Fail("the tutorial lifts no button");
  if (!driver_.Tap(*lifted())) return Fail("the tutorial's button cannot be pressed");
  // The pressed button may have opened the extra-word pop-up, which has to be closed before the
  // letters can be reached. With any other button the tutorial is done here.
  if (!ExtraWordPopUpController::Instance()->show()) return true;
  auto backReachable = [] {
    const engine::SceneObject* back = PointerDriver::Find(ExtraWordBackPath);
    return back && PointerDriver::IsReachable(*back);
  };
  if (!driver_.StepUntil(backReachable, kPageWait) || !driver_.Tap(ExtraWordBackPath))
    return Fail("the extra-word pop-up cannot be closed");
  if (!driver_.StepUntil([] { return !ExtraWordPopUpController::Instance()->show(); }, kPageWait))
    return Fail("the extra-word pop-up stays open");
  return true;
}

// Picks one wheel item per letter, in the order of the answer. Each label is used once, so a
// repeated letter needs a second label: for "aba" on labels a, b, a the items are 0, 1 and 2. If
// one letter is missing the result is empty, never a part of the word.
std::vector<const engine::SceneObject*> AutoPlayer::LettersFor(const std::u16string& answer) {
  const FeroltGameManager* board = FeroltGameManager::Instance();
  std::vector<const engine::SceneObject*> items;
  std::vector<bool> used(board->WordsTxt.size(), false);
  for (const char16_t letter : answer) {
    bool found = false;
    for (size_t k = 0; k < board->WordsTxt.size() && !found; ++k) {
      const engine::TextLabel* label = board->WordsTxt[k];
      const engine::SceneObject* item = label->GameObject().Parent();
      // The label sits on a child, and its parent is the item to trace. Inactive items are passed
      // over, and a label matches only if its whole text is this one letter.
      if (used[k] || !item || !item->ActiveInHierarchy() || label->Text() != std::u16string(1, letter)) continue;
      used[k] = found = true;
      items.push_back(item);
    }
    if (!found) return {};
  }
  return items;
}

bool AutoPlayer::TraceAnswers(const LevelDataClass& level) {
  const FeroltGameManager* board = FeroltGameManager::Instance();
  for (size_t row = 0; row < level.answers.size(); ++row) {
    // A hint may have completed it already.
    if (board->answersRecivied().size() > row && board->answersRecivied()[row]) continue;
    if (!TraceAnswer(level, row)) return false;
  }
  return true;
}

bool AutoPlayer::TraceAnswer(const LevelDataClass& level, size_t row) {
  const FeroltGameManager* board = FeroltGameManager::Instance();
  const std::u16string& answer = level.answers.at(row);
  const std::string shown = engine::Utf16ToUtf8(answer);
  // The letters are pressable once nothing covers the board any more.
  std::vector<const engine::SceneObject*> letters;
  // Fills letters anew at each check, so when the wait succeeds they are the items just found
  // reachable, and Trace uses those.
  auto lettersReady = [&] {
    letters = LettersFor(answer);
    if (letters.empty()) return false;
    for (const engine::SceneObject* item : letters)
      if (!PointerDriver::IsReachable(*item)) return false;
    return true;
  };
  if (!driver_.StepUntil(lettersReady, kPageWait)) return Fail("the wheel does not offer the letters of " + shown);
  if (!driver_.Trace(letters)) return Fail("cannot trace " + shown);
  // A finished trace is not enough: the row counts once the board itself marks it as taken.
  if (!driver_.StepUntil([&] { return board->answersRecivied().size() > row && board->answersRecivied()[row]; },
                         kAnswerWait))
    return Fail("the board does not take " + shown);
  return true;
}

bool AutoPlayer::TakeResult() {
  // All three must hold: the button exists, nothing covers it and the page counts itself as shown.
  auto nextReachable = [] {
    const engine::SceneObject* next = PointerDriver::Find(ResultNextPath);
    return next && PointerDriver::IsReachable(*next) && ResultPageController::Instance()->show();
  };
  if (!driver_.StepUntil(nextReachable, kAnswerWait)) return Fail("the result does not open");
  // Taken as a player would: once the reward paid at the end of the show animation has landed.
  driver_.StepSeconds(1.0f);
  // Asked again because the button may have been covered during the second just stepped.
  if (!driver_.StepUntil(nextReachable, kAnswerWait) || !driver_.Tap(ResultNextPath))
    return Fail("Next level cannot be pressed");
  // Waits for the page to go, so the next level's search does not begin under the old result.
  if (!driver_.StepUntil([] { return !ResultPageController::Instance()->show(); }, kPageWait))
    return Fail("the result stays open");
  return true;
}
