#pragma once
#include <cstdint>
#include <string>

#include "engine/base/WeakRef.h"
#include "engine/math/Quaternion.h"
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
// One tutorial runs at a time: a new one, or its end, puts a lifted button back where it was taken
// from, so a player who leaves a tutorial early never finds its button out of place.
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
  // fromAbove turns the hand to point down at handPosition, for a button whose label sits below it or
  // that stands at the screen's bottom edge.
  void ShowTutorialBtn(engine::Transform* btn, engine::Vector3 handPosition, const std::string& animationState,
                       bool fromAbove = false);
  engine::Routine ShowTutorial(engine::Transform* btn, engine::Vector3 handPosition, std::string animationState,
                               bool fromAbove = false);
  // Shows the hand at handPos playing state, without dimming.
  void DragHand(engine::Vector2 handPos, const std::string& state);
  // Ends the running tutorial: its button goes back to its place, the hand hides, and the dimmer
  // too when deactiveRoot.
  void DeacTive(bool deactiveRoot);
  // DeacTive, only while the running tutorial is the one that highlights btn (lifted or about to be).
  void EndTutorialOf(const engine::Transform* btn, bool deactiveRoot);
  // The button that the running tutorial highlights, or null.
  engine::Transform* TutorialButton() const;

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
  void ShowHand(engine::Vector2 position, const std::string& state, bool fromAbove = false);
  void ReturnLiftedButton();

  // Where the highlighted button stood before it was lifted: its parent, its place among the
  // siblings and its own layout, taken at the lift. The layout goes back as it was, not as the
  // parent's show animation happened to scale or move it at that moment.
  struct LiftedButton {
    engine::Transform* btn = nullptr;
    engine::WeakRef<engine::SceneObject> object;
    engine::WeakRef<engine::SceneObject> parent;
    int siblingIndex = 0;
    bool lifted = false;
    engine::Vector2 anchorMin{}, anchorMax{}, anchoredPosition{}, sizeDelta{}, pivot{};
    engine::Vector3 localScale{1, 1, 1};
    engine::Quaternion localRotation{};
    void TakeLayout(const engine::Transform& from);
    void PutLayout(engine::Transform& to) const;
  };
  LiftedButton current;
  uint64_t tutorialCount = 0;

  engine::Image* bg = nullptr;
  engine::Animator* handAnim = nullptr;
  engine::Transform* hand = nullptr;
  float delayShowBtn = 0.3f;
  float delayShowHandAnimator = 0.5f;
};

}  // namespace TavroWordGame
