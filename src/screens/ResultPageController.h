#pragma once
#include "frame/SceneBehaviourMinimalUI.h"

namespace engine {
class Button;
class StackLayout;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

class LevelDataClass;
class SeasonGameClass;

// The pop-up at the end of a level: the coins it pays, Next level, Home and Share. A newly finished
// level is paid here exactly once, when the show animation ends or, if Next level comes first, then.
class ResultPageController : public SceneBehaviourMinimalUI<ResultPageController> {
 public:
  static constexpr const char* PageAddress = "ResultScreen";
  static constexpr const char* NextLevelEvent = "NextLevel";
  static constexpr const char* HomeEvent = "Home";
  static constexpr const char* ShareEvent = "Share";
  static constexpr const char* RewardMessage = "+ {0}";
  // The level that completes a season names it and its bonus; {0} is the season's name.
  static constexpr const char16_t* SeasonEndMessage = u"فصل {0} تمام شد!";
  static constexpr const char16_t* SeasonBonusMessage = u"پاداش فصل:";
  // The last level of the last season: the end of the game, with the player's totals.
  static constexpr const char16_t* GameEndMessage = u"همه‌ی فصل‌ها تمام شد!";
  static constexpr const char16_t* LevelsTotalMessage = u"مرحله‌های حل‌شده: {0}";
  static constexpr const char16_t* WordsTotalMessage = u"کلمه‌های پیداشده: {0}";
  static constexpr const char16_t* ExtraWordsTotalMessage = u"کلمه‌های اضافه: {0}";
  static constexpr const char16_t* CoinsTotalMessage = u"سکه‌ها: {0}";

  void Author(engine::Fields& f) override;

  void Show() override;

 protected:
  void Awake() override;
  void ShowEndAnimation() override;

 private:
  // The level on the board is the newest open one, not yet paid.
  static bool PlayedLevelIsCurrent();
  static const LevelDataClass* PlayedLevel();
  void GoToNextLevel();
  void GotoHome();
  void Share();
  static void ShowRatingWhenDue();
  void ShowSeasonEnd(const SeasonGameClass* finished);
  void ShowGameEnd(bool finished);
  // The pop-up's stack of boxes; it takes the height they need.
  engine::StackLayout* panel = nullptr;

  engine::TextLabel* rewardTxt = nullptr;
  engine::Button* nextLevel = nullptr;
  engine::Button* homeBtn = nullptr;
  engine::Button* shareBtn = nullptr;
  // The season's end (its parent is the box shown only then) and its bonus (its parent is the
  // bonus row, left out when the season pays none).
  engine::TextLabel* seasonTxt = nullptr;
  engine::TextLabel* seasonBonusCaptionTxt = nullptr;
  engine::TextLabel* seasonBonusTxt = nullptr;
  // The game's end (its parent is the box shown only then) and the totals under it.
  engine::TextLabel* gameEndTxt = nullptr;
  engine::TextLabel* totalsTxt = nullptr;
};

}  // namespace TavroWordGame
