#pragma once
#include <cstdint>
#include <optional>

#include "board/BoardPages.h"
#include "content/LevelDataClass.h"
#include "content/SeasonGameClass.h"
#include "data/LevelProgressClass.h"
#include "engine/routine/Routine.h"
#include "frame/SceneBehaviourUI.h"

namespace engine {
class Animator;
class Button;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

class FeroltGameManager;

// The page a level is played on: the word board on the same object, framed by the coin counter, the
// hint button with its price, the extra-word button, pause, shop and invite. It is what the board
// reports to (new extra words, the end of the tracing tutorial, the end of the level).
class GamePageController : public SceneBehaviourUI<GamePageController>, public BoardPages {
 public:
  static constexpr const char* PageAddress = "Game";
  static constexpr const char* PauseGameEvent = "PauseGame";
  static constexpr const char* HintEvent = "Hint";
  static constexpr const char* ShopEvent = "Shop";
  static constexpr const char* InviteEvent = "Invite";
  static constexpr const char* ExtraWordEvent = "ExtraWord";
  static constexpr const char* NullState = "Null";
  static constexpr const char* ShakeState = "Shake";
  static constexpr const char* IdleState = "Idle";
  // Logical order; shaped once for the title.
  static constexpr const char16_t* LevelWord = u"\u0645\u0631\u062D\u0644\u0647";

  void Author(engine::Fields& f) override;

  PagesEnum Page() const override { return PagesEnum::Game; }
  void Show() override;
  void Hide() override;

  // Shows the coin balance: counting from the number shown (counterBase), or at once.
  void UpdateCoin(bool counterBase);
  // Buys a hint, or opens the shop when the balance is below the price.
  void Hint();

  // BoardPages.
  void ExtraWordEffect() override;
  engine::Transform* ExtraWordTarget() const override;
  void EndTutorial() override;
  void ShowResultPage() override;
  void HideExtraWordPopUp() override;
  void ShowLevelTitle(const SeasonGameClass& season, const LevelDataClass& level) override;
  void LevelLaidOut(const LevelDataClass& level) override;
  void LevelProgressChanged() override;

  int32_t HintPrice() const { return hintPrice; }

  // The player comes back to the game after leaving it for a while (the browser's tab was hidden):
  // a level in play, with nothing over it and its end not yet under way, is paused.
  static void PauseOnReturn();

 protected:
  void Init() override;
  void Awake() override;
  void ShowEndAnimation() override;

 private:
  FeroltGameManager* Board() const;
  void PauseGame();
  void OnHintButton();
  void OnExtraWordButton();
  void OpenShop();
  void ShowExtraWordState();
  // A button that a tutorial lifted onto its layer goes back beside the invite button, and the
  // tutorial ends.
  void ReturnFromTutorial(engine::Button* btn);

  // The level's tutorial: its message, then the hand the level's type asks for.
  void ShowLevelTutorial();
  void DispatchTutorial();
  void FirstLevelTutorial();
  void SecondLevelTutorial();
  void ExtraWordTutorial();
  bool PlayerIsOnLevel(int32_t season, int32_t level) const;
  // Where the level on the board stands among the seasons; none when it is not one of them.
  std::optional<LevelProgressClass::Place> BoardLevelPlace() const;

  engine::Button* pauseBtn = nullptr;
  engine::Button* extraWordBtn = nullptr;
  engine::Animator* extraWordAnimator = nullptr;
  engine::Animator* coinPanel = nullptr;
  engine::TextLabel* coinCountTxt = nullptr;
  int32_t hintPrice = 25;
  engine::TextLabel* hintPirceTxt = nullptr;
  engine::Button* hintBtn = nullptr;
  engine::Button* shopBtn = nullptr;
  engine::Button* inviteBtn = nullptr;
  engine::TextLabel* levelTitleTxt = nullptr;
  engine::RoutineHandle TweenCoinCounter;
};

}  // namespace TavroWordGame
