/*
 * Lists the levels of one season on authored rows of buttons and starts the level that is tapped.
 * Show remembers the season in seasonNow, gives each button a state from the player's progress and
 * scrolls to the half that matters. OpenLevel then hides the list, switches to the game page and
 * hands the level to the board. OpenNextLevel and ShowSeason lead back: they reset the back stack,
 * go to the map and, through RefreshData, list seasonNow again.
 */
#include "screens/SelectLevelPageController.h"

#include <string>

#include "board/FeroltGameManager.h"
#include "board/TutorialManager.h"
#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "frame/BackManager.h"
#include "frame/PageChanger.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(SelectLevelPageController);

namespace {

constexpr float kBackActionDelay = 0.05f;
// Past the bottom end: the scroll view's limits bring the list back to its bottom.
constexpr float kScrollToBottom = -8;
constexpr float kScrollToTop = 1;

SeasonsProfile& Progress() { return DatabaseManager::Instance()->SeasonsData; }

void GoHome() { PageChanger::ChangePage(PagesEnum::Home); }

}  // namespace

void SelectLevelPageController::RowClass::Author(engine::Fields& f) { f("root", root)("btns", btns); }

// The caption has to be the button's first child. An index past the row or an unset button gives
// null, which FillButton accepts.
engine::TextLabel* SelectLevelPageController::RowClass::GetTxt(size_t index) const {
  if (index >= btns.size() || !btns[index]) return nullptr;
  engine::SceneObject* caption = btns[index]->GameObject().Child(0);
  return caption ? caption->GetComponent<engine::TextLabel>() : nullptr;
}

void SelectLevelPageController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("scroller", scroller)("backBtn", backBtn)("titileTxt", titileTxt)("Row", Row);
  f("levelOpened", levelOpened)("levelLocked", levelLocked)("levelCurrent", levelCurrent)("handPosition", handPosition);
}

void SelectLevelPageController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (backBtn) backBtn->onClick.AddListener([this] { ApplyBack(); });
}

// bound is the newest open level: with bound 3, levels 0 to 2 are Open, 3 is Current and 4 is
// Locked. A bound equal to the number of levels is reached by none of them, so all are Open and
// none is Current.
SelectLevelPageController::LevelState SelectLevelPageController::StateOf(int32_t level, int32_t bound) {
  if (level > bound) return LevelState::Locked;
  return level == bound ? LevelState::Current : LevelState::Open;
}

void SelectLevelPageController::Show(int32_t seasonIndex) {
  SeasonsProfile& progress = Progress();
  // Checked before the base Show, so a bad index leaves the page and seasonNow as they were.
  if (seasonIndex < 0 || static_cast<size_t>(seasonIndex) >= progress.Seasons.size()) {
    engine::Log::Error("SelectLevel: there is no season " + std::to_string(seasonIndex) + " to list");
    return;
  }
  SceneBehaviourMinimalUI::Show();
  seasonNow = seasonIndex;
  const SeasonGameClass& season = progress.Seasons[static_cast<size_t>(seasonNow)];
  const auto levelCount = static_cast<int32_t>(season.Levels.size());
  const bool allOpen = seasonNow < progress.currentSeasonIndex() || DatabaseManager::Instance()->Profile.OpenAllLevels;
  const int32_t bound = allOpen ? levelCount : progress.currentLevelIndex();

  if (titileTxt) titileTxt->SetText(season.name);

  // level runs on across the rows. With rows of 4 buttons and 6 levels, the first row takes 0 to
  // 3, the second takes 4 and 5 and hides its other two buttons, and later rows are hidden whole.
  // Levels beyond the authored buttons are not listed.
  int32_t level = 0;
  for (const RowClass& row : Row) {
    if (level == levelCount) {
      if (row.root) row.root->SetActive(false);
      continue;
    }
    if (row.root) row.root->SetActive(true);
    for (size_t b = 0; b < row.btns.size(); ++b) {
      engine::Button* btn = row.btns[b];
      if (!btn) continue;
      if (level >= levelCount) {
        btn->GameObject().SetActive(false);
        continue;
      }
      btn->GameObject().SetActive(true);
      FillButton(*btn, row.GetTxt(b), season, level, StateOf(level, bound));
      ++level;
    }
  }

  // Until the first level of the game is finished, each showing of the list points the hand at its
  // first button. This follows the filling, which activates that button.
  if (progress.currentSeasonIndex() == 0 && progress.currentLevelIndex() == 0) {
    engine::Button* first = LevelButton(0);
    if (TutorialManager* tutorial = first ? TutorialManager::Find() : nullptr)
      tutorial->StartRoutine(
          tutorial->ShowTutorial(&first->GetTransform(), {handPosition.x, handPosition.y, 0}, TutorialManager::Scale));
  }

  // The division drops the remainder: with 9 levels the half is 4, so bound 4 starts at the top
  // and 5 at the bottom. A season that is open throughout starts at the bottom.
  if (scroller) scroller->SetVerticalNormalizedPosition(bound > levelCount / 2 ? kScrollToBottom : kScrollToTop);
}

void SelectLevelPageController::FillButton(engine::Button& btn, engine::TextLabel* caption,
                                           const SeasonGameClass& season, int32_t level, LevelState state) {
  // The same buttons are filled again on each Show, so the listener of the earlier level must go.
  // A locked button returns without a new one, and a tap on it opens nothing.
  btn.onClick.RemoveAllListeners();
  auto* image = btn.GetComponent<engine::Image>();
  if (state == LevelState::Locked) {
    if (caption) caption->SetText(engine::U16(LockedCaption));
    if (image) image->sprite = levelLocked;
    return;
  }
  // Copied so that the listener keeps the season it was filled for, whatever seasonNow becomes.
  const int32_t seasonIndex = seasonNow;
  btn.onClick.AddListener([this, seasonIndex, level] { OpenLevel(seasonIndex, level); });
  if (caption) caption->SetText(season.Levels[static_cast<size_t>(level)].name);
  if (image) image->sprite = state == LevelState::Current ? levelCurrent : levelOpened;
}

// Walks the rows by their button counts: with rows of 4, level 6 skips the first row and takes
// index 2 of the second. The result is null past the last row or for an unset button, so callers
// check it.
engine::Button* SelectLevelPageController::LevelButton(int32_t level) const {
  if (level < 0) return nullptr;
  auto remaining = static_cast<size_t>(level);
  for (const RowClass& row : Row) {
    if (remaining < row.btns.size()) return row.btns[remaining];
    remaining -= row.btns.size();
  }
  return nullptr;
}

void SelectLevelPageController::OpenLevel(int32_t seasonIndex, int32_t level) {
  Hide();
  GameAnalyticsManager::Click(PageAddress, std::string(OpenLevelEvent) + "_" + std::to_string(level));
  PageChanger::ChangePage(PagesEnum::Game);
  // Emptied so that no back step of the list or the map is left over in the level.
  BackManager::Instance()->RemoveAllActions();
  AudioManager::Instance()->SFX.PlayClick();
  // The board gets the element inside Seasons, not a local copy, because ResultPageController
  // recognises the current level by its address.
  const SeasonGameClass& season = Progress().Seasons[static_cast<size_t>(seasonIndex)];
  if (FeroltGameManager* board = FeroltGameManager::Instance())
    board->InitLevel(season, season.Levels[static_cast<size_t>(level)]);
  else
    engine::Log::Error("SelectLevel: there is no word board to lay the level out on");
}

void SelectLevelPageController::Hide() {
  SceneBehaviourMinimalUI::Hide();
  EndTutorial();
}

// A quick tap before the first button is lifted, or the back key, ends the tutorial as surely as a
// tap on the lifted button: the button goes back to its row, the hand and the dimmer go.
void SelectLevelPageController::EndTutorial() {
  // The same button Show gave to the tutorial, so its transform identifies the one to end.
  engine::Button* first = LevelButton(0);
  if (!first) return;
  if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->EndTutorialOf(&first->GetTransform(), true);
}

// Callers have just left GoHome as the only back action. The routine adds hiding the list on top
// of it, so one back step closes the list and the next goes home.
void SelectLevelPageController::RefreshData() {
  Show(seasonNow);
  StartRoutine(RefreshDataRoutine());
}

engine::Routine SelectLevelPageController::RefreshDataRoutine() {
  co_await engine::WaitRealtime{kBackActionDelay};
  // A level tapped meanwhile has hidden the list and emptied the stack for the game: an action
  // put there now would be a stray back step in the level.
  if (show()) BackManager::Instance()->AddAction([this] { Hide(); });
}

void SelectLevelPageController::OpenNextLevel(const LevelDataClass&) {
  SeasonsProfile& progress = Progress();
  if (static_cast<size_t>(seasonNow) >= progress.Seasons.size()) return;
  const auto levelCount = static_cast<int32_t>(progress.Seasons[static_cast<size_t>(seasonNow)].Levels.size());
  // A season before the current one counts as finished. After the last of 10 levels, with progress
  // in the next season, bound is 10, which is above 9: the player stays on the map to pick a
  // season. With bound 4 the list opens again.
  const int32_t bound = seasonNow < progress.currentSeasonIndex() ? levelCount : progress.currentLevelIndex();
  // The old actions must go before GoHome is added, or it would be removed with them.
  BackManager::Instance()->RemoveAllActions();
  BackManager::Instance()->AddAction(GoHome);
  PageChanger::ChangePage(PagesEnum::Map);
  if (bound <= levelCount - 1) RefreshData();
}

// Unlike OpenNextLevel, this lists seasonNow even when all its levels are finished.
void SelectLevelPageController::ShowSeason() {
  BackManager::Instance()->RemoveAllActions();
  BackManager::Instance()->AddAction(GoHome);
  PageChanger::ChangePage(PagesEnum::Map);
  RefreshData();
}

}  // namespace TavroWordGame
