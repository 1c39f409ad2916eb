/*
 * Plays controller states by sampling their tracks and writing the values to scene objects. Play
 * selects a state, resets its time, resolves the targets in BindTracks and applies the first pose;
 * Update then advances the time and applies again. bindings_ runs parallel to the current state's
 * tracks, so BindTracks must come before Apply whenever the state changes. Problems go through
 * ReportOnce, since many of them would otherwise recur every frame.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

TAVRO_COMPONENT(Animator);

void Animator::Author(Fields& f) { f("controller", controller)("updateMode", updateMode); }

// Loads when the path field differs from the one last tried. The path is recorded even if loading
// fails, so a broken file is not retried on every call.
const AnimationController* Animator::Controller() {
  if (controller != loadedPath_) {
    loadedPath_ = controller;
    loaded_ = controller.empty() ? nullptr : AnimationController::Load(controller);
    if (controller.empty()) ReportOnce("has no animation controller");
  }
  return loaded_.get();
}

// The component's own field wins over the controller's mode. Unknown text is reported and then
// treated like an empty field; with no controller the time is scaled.
bool Animator::Unscaled() {
  if (updateMode == "unscaled") return true;
  if (updateMode == "scaled") return false;
  if (!updateMode.empty()) ReportOnce("has an unknown updateMode \"" + updateMode + "\" (scaled or unscaled)");
  const AnimationController* loaded = Controller();
  return loaded && loaded->UpdateMode() == AnimatorUpdateMode::Unscaled;
}

bool Animator::HasState(std::string_view state) {
  const AnimationController* loaded = Controller();
  return loaded && loaded->FindState(state);
}

void Animator::Play(std::string_view state) {
  const AnimationController* loaded = Controller();
  if (!loaded) return;
  const AnimationState* found = loaded->FindState(state);
  // An unknown name leaves the state that is already playing untouched.
  if (!found) {
    ReportOnce("has no state \"" + std::string(state) + "\" in " + controller);
    return;
  }
  state_ = found;
  currentState_ = found->name;
  stateTime_ = 0;
  playing_ = true;
  playFrame_ = Time::FrameCount();
  // Counted before Apply, so that an Apply further up the call stack sees that a newer play has
  // replaced it.
  ++playCount_;
  BindTracks();
  Apply();
}

void Animator::OnEnable() {
  const AnimationController* loaded = Controller();
  if (loaded && !loaded->DefaultState().empty()) Play(loaded->DefaultState());
}

void Animator::Update() {
  // The frame in which a state starts is its time zero.
  if (!playing_ || !state_ || playFrame_ == Time::FrameCount()) return;
  stateTime_ += Unscaled() ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  if (state_->loop) {
    // Keeps the overshoot instead of restarting at 0: with a duration of 0.4, a time of 0.45
    // becomes 0.05.
    stateTime_ = std::fmod(stateTime_, state_->duration);
  } else if (stateTime_ >= state_->duration) {
    // Clamping makes the final pose exactly the one at the duration. playing_ is cleared before
    // Apply because an active track there may start a new play, whose flag must survive.
    stateTime_ = state_->duration;
    playing_ = false;
  }
  Apply();
}

void Animator::BindTracks() {
  bindings_.assign(state_->tracks.size(), nullptr);
  for (size_t i = 0; i < state_->tracks.size(); ++i) {
    const AnimationTrack& track = state_->tracks[i];
    SceneObject* target = GameObject().Find(track.target);
    bindings_[i] = target;
    if (!target) {
      ReportOnce("state \"" + state_->name + "\" animates \"" + track.target + "\", which is not below it");
      continue;
    }
    // The rest position is taken once per path and kept across plays. Otherwise an object resting
    // at x 10 and left at 15 by an offset of 5 would go to 20 on the next play.
    if (track.property == AnimatedProperty::Offset && !restPositions_.contains(track.target))
      restPositions_[track.target] = target->GetTransform().AnchoredPosition();
  }
}

void Animator::Apply() {
  // An active track may switch an animator back on, which plays its default state: that play
  // has applied its own pose, and this one stops.
  const uint64_t play = playCount_;
  for (size_t i = 0; i < state_->tracks.size() && play == playCount_; ++i) {
    // A target that was missing or has since been destroyed reads null; its track is skipped and
    // the rest still apply.
    SceneObject* target = bindings_[i].Get();
    if (!target) continue;
    const AnimationTrack& track = state_->tracks[i];
    ApplyTrack(track, *target, track.Sample(stateTime_));
  }
}

void Animator::ApplyTrack(const AnimationTrack& track, SceneObject& target, const AnimationTrack::Value& v) {
  Transform& t = target.GetTransform();
  switch (track.property) {
    case AnimatedProperty::Scale:
      t.SetLocalScale({v[0], v[1], v[2]});
      return;
    case AnimatedProperty::Offset:
      // Added to the stored rest position rather than the current one, so applying it every frame
      // does not accumulate.
      t.SetAnchoredPosition(restPositions_[track.target] + Vector2{v[0], v[1]});
      return;
    case AnimatedProperty::Rotation:
      t.SetLocalRotation(Quaternion::Euler({0, 0, v[0]}));
      return;
    case AnimatedProperty::Active:
      target.SetActive(v[0] >= 0.5f);
      return;
    case AnimatedProperty::Color:
    case AnimatedProperty::Alpha:
      break;
  }
  // A canvas group takes precedence for alpha. Without one, the alpha goes to the graphic's colour
  // and leaves its red, green and blue alone.
  if (track.property == AnimatedProperty::Alpha)
    if (auto* group = target.GetComponent<CanvasGroup>()) {
      group->alpha = v[0];
      return;
    }
  auto* graphic = target.GetComponent<Graphic>();
  if (!graphic) {
    ReportOnce("state \"" + state_->name + "\" fades \"" + track.target + "\", which has no graphic or canvas group");
    return;
  }
  if (track.property == AnimatedProperty::Alpha)
    graphic->color.a = v[0];
  else
    graphic->color = {v[0], v[1], v[2], v[3]};
}

// The set remembers each message text for the life of the component, so a repeat is dropped even
// after other problems were reported.
void Animator::ReportOnce(const std::string& problem) {
  if (reported_.insert(problem).second) Log::Warning("Animator on " + GameObject().PathName() + " " + problem);
}

}  // namespace engine
