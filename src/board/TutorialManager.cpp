/*
 * Runs one tutorial at a time: it dims the screen, lifts a button onto the tutorial layer and
 * shows the hand, with a wait before each of the last two steps. `current` remembers the
 * highlighted button and its way back, and `tutorialCount` lets a waiting routine notice that a
 * newer tutorial has begun. Whatever starts or ends a tutorial first calls ReturnLiftedButton and
 * only then resets `current`, because the way back is lost with it.
 */
#include "board/TutorialManager.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "frame/CanvasManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(TutorialManager);

using engine::Transform;

TutorialManager* TutorialManager::Find() {
  try {
    return Instance();
  } catch (const PageError& error) {
    engine::Log::Error(std::string("TutorialManager: ") + error.what());
    return nullptr;
  }
}

void TutorialManager::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("bg", bg)("hand", hand)("delayShowBtn", delayShowBtn)("delayShowHandAnimator", delayShowHandAnimator);
}

void TutorialManager::Awake() {
  SceneBehaviourUI::Awake();
  PlaceOnCanvas();
  // Idle from the start, so that a page's tutorial started before the first frame keeps its dimmer.
  if (bg) bg->SetEnabled(false);
}

// Among the pages: a tutorial comes to the front when it starts, so that it shows over the page it
// teaches, and a pop-up opened after it still covers it.
void TutorialManager::PlaceOnCanvas() {
  CanvasManager* canvas = CanvasManager::Instance();
  Transform* pages = canvas ? canvas->GetRoot(CanvasManager::RootsEnum::Pages) : nullptr;
  if (!pages) {
    engine::Log::Warning("TutorialManager: the canvas has no pages root; the tutorial stays in the start scene");
    return;
  }
  GameObject().SetParent(&pages->Owner(), false);
}

void TutorialManager::Start() {
  SceneBehaviourUI::Start();
  if (hand && !handAnim) handAnim = hand->Owner().GetComponent<engine::Animator>();
}

Transform* TutorialManager::TutorialLayer() const { return GetTransform().Child(0); }

bool TutorialManager::HandShown() const { return hand && hand->Owner().ActiveSelf(); }

std::string TutorialManager::HandState() const { return handAnim ? handAnim->CurrentState() : std::string(); }

bool TutorialManager::Dimmed() const { return bg && bg->Enabled(); }

// Started on this component, so that StopAllRoutines in DeacTive reaches it.
void TutorialManager::ShowTutorialBtn(Transform* btn, engine::Vector3 handPosition, const std::string& animationState,
                                      bool fromAbove) {
  StartRoutine(ShowTutorial(btn, handPosition, animationState, fromAbove));
}

engine::Routine TutorialManager::ShowTutorial(Transform* btn, engine::Vector3 handPosition, std::string animationState,
                                              bool fromAbove) {
  ReturnLiftedButton();
  current = {};
  // Parent and sibling index are recorded now, but the layout only at the lift. `lifted` stays
  // false until then, so ending the tutorial during the first wait moves nothing.
  if (btn) current = {btn, &btn->Owner(), btn->Owner().Parent(), btn->Owner().SiblingIndex(), false};
  // A tutorial started after this one takes over; this one then stops at its next step.
  const uint64_t tutorial = ++tutorialCount;
  GetTransform().SetAsLastSibling();
  if (bg) bg->SetEnabled(true);
  if (hand) hand->Owner().SetActive(false);
  co_await engine::WaitSeconds{delayShowBtn};
  if (tutorial != tutorialCount) co_return;
  Transform* layer = TutorialLayer();
  // The button may have been destroyed during the wait. The weak reference in `current` tells,
  // while the raw `btn` cannot, so it is checked before `btn` is used.
  if (btn && layer && current.object) {
    // Has to come before SetParent, which can change the values being saved.
    current.TakeLayout(*btn);
    btn->Owner().SetParent(&layer->Owner(), true);
    btn->SetAsFirstSibling();
    current.lifted = true;
  } else if (!layer) {
    engine::Log::Error("TutorialManager: there is no tutorial layer to lift the button onto");
  }
  // The waits add up: with the default delays the button is lifted after 0.3 s and the hand
  // appears after about 0.8 s. Without a button or a layer the hand still comes.
  co_await engine::WaitSeconds{delayShowHandAnimator};
  if (tutorial != tutorialCount) co_return;
  ShowHand({handPosition.x, handPosition.y}, animationState, fromAbove);
}

// Raising the count makes a ShowTutorial that is still waiting stop at its next check, so it
// cannot move the hand afterwards.
void TutorialManager::DragHand(engine::Vector2 handPos, const std::string& state) {
  ReturnLiftedButton();
  current = {};
  ++tutorialCount;
  GetTransform().SetAsLastSibling();
  ShowHand(handPos, state);
}

void TutorialManager::ShowHand(engine::Vector2 position, const std::string& state, bool fromAbove) {
  if (!hand) {
    engine::Log::Error("TutorialManager: no hand is authored");
    return;
  }
  hand->Owner().SetActive(true);
  if (Transform* holder = hand->Parent()) {
    holder->SetAnchoredPosition(position);
    // Set on every call, so that a hand turned by an earlier tutorial comes upright again. The
    // holder is turned, which leaves the hand's own transform to its animator.
    holder->SetLocalEulerAngles({0, 0, fromAbove ? 180.0f : 0.0f});
  }
  hand->SetAsLastSibling();
  // A tutorial can get here before Start has looked the animator up.
  if (!handAnim) handAnim = hand->Owner().GetComponent<engine::Animator>();
  if (handAnim) handAnim->Play(state);
}

void TutorialManager::DeacTive(bool deactiveRoot) {
  // A tutorial still waiting to lift its button or show its hand would do so over whatever page
  // the player has moved on to.
  StopAllRoutines();
  ReturnLiftedButton();
  current = {};
  if (hand) hand->Owner().SetActive(false);
  if (deactiveRoot && bg) bg->SetEnabled(false);
}

void TutorialManager::EndTutorialOf(const Transform* btn, bool deactiveRoot) {
  // A destroyed button matches nothing, even if the same pointer is passed in.
  if (btn && current.btn == btn && current.object) DeacTive(deactiveRoot);
}

Transform* TutorialManager::TutorialButton() const { return current.object ? current.btn : nullptr; }

// Does nothing unless a button is lifted and both it and its old parent still exist, so it can be
// called at any time, also twice in a row.
void TutorialManager::ReturnLiftedButton() {
  engine::SceneObject* object = current.object.Get();
  engine::SceneObject* parent = current.parent.Get();
  if (!current.lifted || !object || !parent) return;
  current.lifted = false;
  object->SetParent(parent, false);
  // The index counts among the old parent's children, so it is set after the move back. The layout
  // goes on last, since its anchors and position are relative to that parent.
  object->SetSiblingIndex(current.siblingIndex);
  current.PutLayout(object->GetTransform());
}

void TutorialManager::LiftedButton::TakeLayout(const Transform& from) {
  anchorMin = from.AnchorMin();
  anchorMax = from.AnchorMax();
  anchoredPosition = from.AnchoredPosition();
  sizeDelta = from.SizeDelta();
  pivot = from.Pivot();
  localScale = from.LocalScale();
  localRotation = from.LocalRotation();
}

// Must write back every field that TakeLayout reads; one left out would keep its value from the
// tutorial layer.
void TutorialManager::LiftedButton::PutLayout(Transform& to) const {
  to.SetAnchorMin(anchorMin);
  to.SetAnchorMax(anchorMax);
  to.SetPivot(pivot);
  to.SetSizeDelta(sizeDelta);
  to.SetAnchoredPosition(anchoredPosition);
  to.SetLocalScale(localScale);
  to.SetLocalRotation(localRotation);
}

}  // namespace TavroWordGame
