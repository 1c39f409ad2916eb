#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"

namespace engine {

class Fields;
class SceneObject;
class Transform;
struct RoutineState;

// Base of every behaviour on a scene object. The engine calls the hooks:
//   Awake      once, at once, when the component is made (for templates: after the fields are bound)
//   OnEnable   when it becomes active and enabled; OnDisable when it stops being so
//   Start      once, before its first Update
//   Update / LateUpdate every frame while active and enabled, in a stable order (UpdateOrder first)
//   OnDestroy  when its object is destroyed
class Component : public RoutineHost {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& GameObject() const { return *owner_; }
  Transform& GetTransform() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;  // inline below: the hit test asks it for every graphic

  template <class T>
  T* GetComponent() const;

  // Declares the authored fields: f("name", member) for each.
  virtual void Author(Fields&) {}
  // The registered type name (for messages); set by the registry.
  virtual std::string TypeName() const;

  // Larger values run later within each update phase.
  virtual int UpdateOrder() const { return 0; }

  // Frame routines hosted by this component: they end with it (destroyed, or its object deactivated).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();
  // A plain delayed callback, in scaled time.
  RoutineHandle Invoke(std::function<void()> callback, float delaySeconds);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  void TrackRoutine(const std::shared_ptr<RoutineState>& state) override;
  void RunHook(void (Component::*hook)(), const char* name);

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;                   // OnEnable ran and OnDisable has not
  size_t updateSlot_ = static_cast<size_t>(-1);   // place in the scene's update order
  size_t pendingSlot_ = static_cast<size_t>(-1);  // place among those created since the frame began
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->ActiveInHierarchy() && IsAlive();
}
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace engine
