#include "screens/ResultPageController.h"

#include <string>
#include <string_view>

#include "board/FeroltGameManager.h"
#include "data/DatabaseManager.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/TextLabel.h"
#include "frame/PageChanger.h"
#include "frame/UIManager.h"
#include "screens/GamePageController.h"
#include "screens/RatePopUpController.h"
#include "screens/SelectLevelPageController.h"
#include "services/AudioManager.h"
#include "services/GameAnalyticsManager.h"
#include "toolkit/PersianTextFixHelper.h"

namespace TavroWordGame {

TAVRO_COMPONENT(ResultPageController);

namespace {

SeasonsProfile& Progress() { return DatabaseManager::Instance()->SeasonsData; }

// Calls come in pairs: true before OpenNextLevel, false in its callback. Without the second the
// screen would stay covered.
void CoverScreen(bool covered) {
  if (UIManager* overlay = UIManager::Instance()) overlay->BlackScreenState(covered);
}

// The message with its "{0}" replaced by the number in decimal.
std::u16string Filled(std::u16string_view message, int64_t number) {
  // The message must contain "{0}": without it find returns npos and replace throws. For "+ {0}"
  // and 25, find gives 2 and the three characters from there become "25", so the result is "+ 25".
  std::u16string text(message);
  text.replace(text.find(u"{0}"), 3, engine::U16(std::to_string(number)));
  return text;
}

std::u16string RewardText(int32_t reward) { return Filled(engine::U16(ResultPageController::RewardMessage), reward); }

std::u16string Shaped(std::u16string_view text) { return PersianTextFixHelper::GetLineFixed(text); }

// The number goes in before shaping, so the line is prepared as a whole; WithName can't do this
// because its name is already in display form.
std::u16string WithNumber(std::u16string_view message, int64_t number) { return Shaped(Filled(message, number)); }

// WithName puts its own single space between parts, so the spaces that stood around the
// placeholder must go first.
std::u16string Trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return std::u16string(text);
}

// Names are stored in display form: the message is prepared on either side of the name, and in a
// right-to-left line what follows the name stands to its left.
std::u16string WithName(std::u16string_view message, const std::u16string& displayName) {
  // The message must hold "{0}". In SeasonEndMessage it stands at 4, so characters 0 to 3 are the
  // part before the name and the part after starts at 7. The loop then joins after, name, before.
  const size_t at = message.find(u"{0}");
  std::u16string line;
  for (const std::u16string& part :
       {Shaped(Trimmed(message.substr(at + 3))), displayName, Shaped(Trimmed(message.substr(0, at)))}) {
    // A message that begins or ends with the placeholder leaves an empty part, which must not add
    // a stray space.
    if (part.empty()) continue;
    if (!line.empty()) line += u' ';
    line += part;
  }
  return line;
}

// A box is the parent of the label that names it; it is shown or hidden as a whole.
void ShowBox(engine::TextLabel* label, bool shown) {
  // A missing label, or one without a parent, is passed over.
  if (engine::SceneObject* box = label ? label->GameObject().Parent() : nullptr) box->SetActive(shown);
}

}  // namespace

void ResultPageController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("rewardTxt", rewardTxt)("nextLevel", nextLevel)("homeBtn", homeBtn)("shareBtn", shareBtn);
  f("seasonTxt", seasonTxt)("seasonBonusCaptionTxt", seasonBonusCaptionTxt)("seasonBonusTxt", seasonBonusTxt);
  f("gameEndTxt", gameEndTxt)("totalsTxt", totalsTxt)("panel", panel);
}

void ResultPageController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  const std::pair<engine::Button*, void (ResultPageController::*)()> handlers[] = {
      {nextLevel, &ResultPageController::GoToNextLevel},
      {homeBtn, &ResultPageController::GotoHome},
      {shareBtn, &ResultPageController::Share},
  };
  for (const auto& [btn, method] : handlers) {
    if (!btn) continue;
    // Clearing first keeps one press from running a handler twice if listeners were already
    // attached.
    btn->onClick.RemoveAllListeners();
    // The init capture copies the member pointer, so the listener doesn't depend on the local
    // table, which is gone when Awake returns.
    btn->onClick.AddListener([this, handler = method] { (this->*handler)(); });
  }
}

const LevelDataClass* ResultPageController::PlayedLevel() {
  const FeroltGameManager* board = FeroltGameManager::Instance();
  return board ? board->levelData() : nullptr;
}

bool ResultPageController::PlayedLevelIsCurrent() {
  const LevelDataClass* played = PlayedLevel();
  if (!played || Progress().Seasons.empty()) return false;
  // Levels are compared by address, so the board has to point at the element inside Seasons; an
  // equal copy would count as a replay and not be paid.
  return played == &Progress().CurrentLevel();
}

void ResultPageController::Show() {
  SceneBehaviourMinimalUI::Show();
  AudioManager::Instance()->SFX.PlayLevelComplete();
  const LevelDataClass* played = PlayedLevel();
  const int32_t reward = played ? Progress().GetReward(*played) : 0;
  ShowBox(rewardTxt, reward > 0);
  if (rewardTxt && reward > 0) rewardTxt->SetText(RewardText(reward));
  // Only the newest open level ends a season or the game; a replay of it ends nothing.
  const SeasonsProfile& progress = Progress();
  const bool current = PlayedLevelIsCurrent();
  const bool lastOfSeason =
      current && static_cast<size_t>(progress.currentLevelIndex()) + 1 == progress.CurrentSeason().Levels.size();
  const bool lastSeason = static_cast<size_t>(progress.currentSeasonIndex()) + 1 == progress.Seasons.size();
  ShowSeasonEnd(lastOfSeason && !lastSeason ? &progress.CurrentSeason() : nullptr);
  ShowGameEnd(lastOfSeason && lastSeason);
  // A box that is hidden (the coins of a replay, the season's or the game's end) leaves no gap.
  if (panel) panel->Rebuild();
}

void ResultPageController::ShowSeasonEnd(const SeasonGameClass* finished) {
  ShowBox(seasonTxt, finished != nullptr);
  if (!finished) return;
  if (seasonTxt) seasonTxt->SetText(WithName(SeasonEndMessage, finished->name));
  // The reward above already holds the bonus; this row says how much of it is the season's.
  ShowBox(seasonBonusTxt, finished->rewardCoin > 0);
  if (seasonBonusCaptionTxt) seasonBonusCaptionTxt->SetText(Shaped(SeasonBonusMessage));
  if (seasonBonusTxt) seasonBonusTxt->SetText(engine::U16(std::to_string(finished->rewardCoin)));
}

void ResultPageController::ShowGameEnd(bool finished) {
  ShowBox(gameEndTxt, finished);
  if (!finished) return;
  if (gameEndTxt) gameEndTxt->SetText(Shaped(GameEndMessage));
  if (!totalsTxt) return;
  const SeasonsProfile& progress = Progress();
  const SeasonsProfile::Totals played = progress.PlayedTotals();
  const std::pair<const char16_t*, int64_t> totals[] = {
      {LevelsTotalMessage, played.levels},
      {WordsTotalMessage, played.words},
      {ExtraWordsTotalMessage, static_cast<int64_t>(progress.extraWordsFinded.size())},
      {CoinsTotalMessage, DatabaseManager::Instance()->CurrencyProfile.Coin.Value()},
  };
  std::u16string text;
  for (const auto& [message, count] : totals) {
    if (!text.empty()) text += u'\n';
    text += WithNumber(message, count);
  }
  totalsTxt->SetText(text);
}

void ResultPageController::ShowEndAnimation() {
  SceneBehaviourMinimalUI::ShowEndAnimation();
  // Nothing is paid for a replay, or when Next level was pressed during the animation and has
  // already paid.
  if (!PlayedLevelIsCurrent()) return;
  CoverScreen(true);
  // The counter under the pop-up counts up as the coins land in it.
  Progress().OpenNextLevel([] {
    GamePageController::Instance()->UpdateCoin(true);
    CoverScreen(false);
  });
}

void ResultPageController::GoToNextLevel() {
  // A second press while the pop-up fades out would take the way back twice.
  if (!show()) return;
  Hide();
  AudioManager::Instance()->SFX.PlayClick();
  GameAnalyticsManager::Click(PageAddress, NextLevelEvent);
  // An unpaid level is paid first, and the level list opens from the callback, so it is built from
  // the new progress. A level already paid, or a replay, goes straight to the list.
  if (PlayedLevelIsCurrent()) {
    CoverScreen(true);
    Progress().OpenNextLevel([] {
      if (const LevelDataClass* played = PlayedLevel()) SelectLevelPageController::Instance()->OpenNextLevel(*played);
      GamePageController::Instance()->UpdateCoin(true);
      CoverScreen(false);
    });
  } else if (const LevelDataClass* played = PlayedLevel()) {
    SelectLevelPageController::Instance()->OpenNextLevel(*played);
  }
  ShowRatingWhenDue();
}

void ResultPageController::GotoHome() {
  if (!show()) return;
  Hide();
  GameAnalyticsManager::Click(PageAddress, HomeEvent);
  PageChanger::ChangePage(PagesEnum::Home);
  AudioManager::Instance()->SFX.PlayClick();
  ShowRatingWhenDue();
}

// Sharing leaves the pop-up up, so Next level and Home can still be chosen.
void ResultPageController::Share() {
  AudioManager::Instance()->SFX.PlayClick();
  GameAnalyticsManager::Click(PageAddress, ShareEvent);
  DatabaseManager::Instance()->Share.Call();
}

// Reached from Next level and Home, after the pop-up is hidden. The Show without an action is
// used, so nothing further runs when the question closes.
void ResultPageController::ShowRatingWhenDue() {
  if (DatabaseManager::Instance()->Profile.AddShowRateCounter()) RatePopUpController::Instance()->Show();
}

}  // namespace TavroWordGame
