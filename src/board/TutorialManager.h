#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "frame/SceneBehaviourUI.h"

namespace engine {
class Animator;
class Image;
class Transform;
}  // namespace engine

namespace TavroWordGame {

// The tutorial hand and its dimmer, for the board and the pages that teach a first step. It stands in
// the start scene and moves among the canvas's pages; its first child is the tutorial layer, onto
// which a highlighted button is lifted so that it shows through the dimmer and stays pressable.
class TutorialManager : public SceneBehaviourUI<TutorialManager> {
 public:
  static constexpr const char* Scale = "Scale";
  static constexpr const char* ShowAnswer = "ShowAnswer";

  // Instance(), or null (logged) when the scene has no tutorial manager: the tutorial is then
  // skipped and the game goes on.
  static TutorialManager* Find();

  void Author(engine::Fields& f) override;

  // Dims the screen, lifts btn onto the tutorial layer, then shows the hand at handPosition playing
  // animationState.
  void ShowTutorialBtn(engine::Transform* btn, engine::Vector3 handPosition, const std::string& animationState);
  engine::Routine ShowTutorial(engine::Transform* btn, engine::Vector3 handPosition, std::string animationState);
  // Shows the hand at handPos playing state, without dimming.
  void DragHand(engine::Vector2 handPos, const std::string& state);
  // Hides the hand, and the dimmer too when deactiveRoot. A lifted button stays where it is: whoever
  // lifted it puts it back.
  void DeacTive(bool deactiveRoot);

  // The layer that lifted buttons are put on.
  engine::Transform* TutorialLayer() const;
  bool HandShown() const;
  // The state the hand plays, "" before it was first shown.
  std::string HandState() const;
  bool Dimmed() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PlaceOnCanvas();
  void ShowHand(engine::Vector2 position, const std::string& state);

  engine::Image* bg = nullptr;
  engine::Animator* handAnim = nullptr;
  engine::Transform* hand = nullptr;
  float delayShowBtn = 0.3f;
  float delayShowHandAnimator = 0.5f;
};

}  // namespace TavroWordGame
