#pragma once
#include <functional>

#include "engine/base/WeakRef.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
}

// Hosts frame routines for plain objects: a callback after a delay, switching an object on or off
// after a delay, or any routine it is handed. Its routines do not belong to whoever asked for them:
// they go on when that object is hidden. They end after a scene load unless RoutineRunsBetweenScenes.
class RoutineManager : public engine::Component {
 public:
  static RoutineManager* Instance();

  bool RoutineRunsBetweenScenes = false;

  engine::RoutineHandle FunctionRunner(std::function<void()> func, float delay, bool timeScaled);
  engine::RoutineHandle ChangeObjState(engine::SceneObject* obj, bool state, float time, bool timeScaled);
  engine::RoutineHandle RoutineRunner(engine::Routine func);
  // Stops one routine early.
  void Stop(const engine::RoutineHandle& handle) { handle.Stop(); }

 protected:
  void Awake() override;

 private:
  static engine::Routine Wait(float seconds, bool timeScaled);
  void OnSceneLoaded();
  static inline engine::WeakRef<RoutineManager> instance;
};
