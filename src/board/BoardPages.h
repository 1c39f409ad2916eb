#pragma once

namespace engine {
class Transform;
}

namespace TavroWordGame {

class LevelDataClass;
class SeasonGameClass;

// What the word board asks of the pages around it when a guess is judged: the game page's
// extra-word button, the tracing tutorial, and at the end of a level the result page and the
// extra-word reward pop-up. The game page links itself to the board (FeroltGameManager::SetPages).
class BoardPages {
 public:
  virtual ~BoardPages() = default;

  // A new extra word was found: the extra-word button pulses until the reward is ready.
  virtual void ExtraWordEffect() = 0;
  // Where a new extra word's "+1" flies to (the extra-word button); null when there is none.
  virtual engine::Transform* ExtraWordTarget() const { return nullptr; }
  // The first answer of the game was found: the tracing tutorial ends.
  virtual void EndTutorial() = 0;
  // Every answer of the level is found: the result page opens, and nothing else stays open over
  // the game page.
  virtual void ShowResultPage() = 0;
  virtual void HideExtraWordPopUp() = 0;
  // A level is laid out: the page names it (the season and the level's number).
  virtual void ShowLevelTitle(const SeasonGameClass& /*season*/, const LevelDataClass& /*level*/) {}
  // The level is laid out and empty: the page shows again what the player did in it before.
  virtual void LevelLaidOut(const LevelDataClass& /*level*/) {}
  // An answer was given (traced, or completed by a hint) or a hint revealed a letter: the page keeps
  // the level's progress. Called within the action, so that it joins the action's commit.
  virtual void LevelProgressChanged() {}
};

}  // namespace TavroWordGame
