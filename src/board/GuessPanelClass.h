#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Fields;
class Image;
class TextLabel;
}  // namespace engine

namespace TavroWordGame {

// The panel above the wheel that shows the guess being traced. It opens with the first letter,
// shakes at every change, and once the guess is judged shows the verdict's colour for a moment
// before it leaves.
class GuessPanelClass {
 public:
  enum class StateEnum : int32_t { Default = 0, Wrong = 1, Correct = 2, ExtraWord = 3, Exist = 4 };

  static constexpr const char* ShowState = "Show";
  static constexpr const char* ShakeState = "Shake";
  static constexpr const char* HideState = "Hide";
  static constexpr const char* WrongState = "Wrong";

  engine::Animator* guessPanel = nullptr;
  engine::Image* guessPanelImg = nullptr;
  engine::TextLabel* guessTxt = nullptr;
  engine::Color guessTxtDefaultColor = engine::Color::White();
  engine::Color guessTxtCloseColor = engine::Color::White();
  bool show = false;
  float closeDelayWait = 0.1f;
  engine::Color defaultColor = engine::Color::White();
  engine::Color wrongColor{0.85f, 0.25f, 0.25f, 1};
  engine::Color correctColor{0.25f, 0.7f, 0.35f, 1};
  engine::Color extraWordColor{0.25f, 0.5f, 0.85f, 1};
  engine::Color existColor{0.9f, 0.65f, 0.2f, 1};

  void Author(engine::Fields& f);
  // Whether every part the panel drives is authored.
  bool IsComplete() const { return guessPanel && guessPanelImg && guessTxt; }

  void Init();
  // Shows str, laid out for the left-to-right label.
  void Add(const std::u16string& str);
  void Close(StateEnum state);
  // Leaves after closeDelayWait, on a routine of the board.
  void Clear(StateEnum state);
  engine::Routine ClearProcess(StateEnum state);

 private:
  engine::Color BackgroundOf(StateEnum state) const;
};

}  // namespace TavroWordGame
