#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/PointerDriver.h"

namespace engine {
class SceneObject;
}

namespace TavroWordGame {
class LevelDataClass;
}

// Plays levels from the player's current level through the interface alone: Play on the main menu
// and the season on the map where the game stands there, the current level's button in the level
// list, the tutorial message if one opens, every answer traced over the wheel's
// letters (following a tutorial where one points at a button), then Next level on the result. Prints one line per
// finished level.
class AutoPlayer {
 public:
  static constexpr const char* ResultNextPath = "Canvas/Pages/ResultScreen/Content/Panel/NextLevel";
  static constexpr const char* TutorialClosePath = "Canvas/Pages/TutorialMessagePopUp/Content/Panel/Close";
  static constexpr const char* RateNoPath = "Canvas/Pages/RatePopUp/Content/Panel/No";
  static constexpr const char* ExtraWordBackPath = "Canvas/Pages/ExtraWordPopUp/Content/Panel/BackBtn";

  AutoPlayer(PointerDriver& driver, std::ostream& out) : driver_(driver), out_(out) {}

  // False, with the reason in Problem(), when a step could not be taken.
  bool Play(int32_t levels);
  // One level, from the level list to the list (or map) after its result.
  bool PlayLevel();

  const std::string& Problem() const { return problem_; }

  // The wheel's letter items that spell answer, each used once; empty when the wheel lacks a letter.
  static std::vector<const engine::SceneObject*> LettersFor(const std::u16string& answer);
  // Walks to the level list of the current season and taps the current level's button there, then
  // waits for the board to show it. A rating request in the way is answered No.
  bool OpenCurrentLevel();
  void WalkToLevelList(int32_t season);
  // Closes the tutorial message when the level opens with one.
  bool CloseTutorialMessage();
  // Does what a hand tutorial points at: the lifted button is pressed (and the pop-up it opens is
  // closed again). Nothing when no button is highlighted.
  bool FollowTutorial();
  // Traces every answer not found yet; TraceAnswer one of them, waiting until its letters can be
  // pressed and the board has taken it.
  bool TraceAnswers(const TavroWordGame::LevelDataClass& level);
  bool TraceAnswer(const TavroWordGame::LevelDataClass& level, size_t row);
  bool TakeResult();

 private:
  bool Fail(std::string problem);

  PointerDriver& driver_;
  std::ostream& out_;
  std::string problem_;
};
