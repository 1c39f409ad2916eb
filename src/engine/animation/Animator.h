#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// Plays the named states of an animation controller (assets/<controller>.json) on this object and
// the objects below it. Playing a state restarts it from its first key; the pose at the state's time
// is applied at once and after every frame's advance. A state that does not loop holds its last
// pose. Time advances in scaled or real time, as the controller (or the updateMode field) says.
class Animator : public Component {
 public:
  void Author(Fields& f) override;

  std::string controller;  // resource path, e.g. "Animations/Page"
  std::string updateMode;  // "" takes the controller's; "scaled" or "unscaled" overrides it

  void Play(std::string_view state);
  bool HasState(std::string_view state);
  // A state is running: it has not reached its end, or it loops.
  bool IsPlaying() const { return playing_; }
  const std::string& CurrentState() const { return currentState_; }
  float StateTime() const { return stateTime_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  const AnimationController* Controller();
  bool Unscaled();
  void BindTracks();
  void Apply();
  void ApplyTrack(const AnimationTrack& track, SceneObject& target, const AnimationTrack::Value& value);
  void ReportOnce(const std::string& problem);

  std::shared_ptr<const AnimationController> loaded_;
  std::string loadedPath_;
  const AnimationState* state_ = nullptr;
  std::string currentState_;
  float stateTime_ = 0;
  bool playing_ = false;
  uint64_t playFrame_ = 0;
  uint64_t playCount_ = 0;
  std::vector<WeakRef<SceneObject>> bindings_;  // the target of each track of the current state
  // The anchored position each offset target had before the animator first moved it, by path.
  std::unordered_map<std::string, Vector2> restPositions_;
  std::set<std::string> reported_;
};

}  // namespace engine
