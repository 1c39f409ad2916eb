/*
 * Runs delayed work as routines on one shared component, so callers need no component of their
 * own. Each request becomes a coroutine that awaits Wait first and then acts, and the handle
 * returned can stop it early. Awake ties the routines to scene loading.
 */
#include "frame/RoutineManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "toolkit/Singleton.h"

using namespace engine;

TAVRO_COMPONENT(RoutineManager);

RoutineManager* RoutineManager::Instance() {
  return TavroWordGame::Singleton::Made(instance, "RoutineManager", TavroWordGame::Singleton::Lifetime::Kept);
}

void RoutineManager::Awake() {
  // The listener is not removed here, so it holds a weak reference and does nothing once the
  // component is gone.
  Scene::Current().sceneLoaded.AddListener([self = WeakRef<RoutineManager>(this)] {
    if (self) self->OnSceneLoaded();
  });
}

void RoutineManager::OnSceneLoaded() {
  if (!RoutineRunsBetweenScenes) StopAllRoutines();
}

Routine RoutineManager::Wait(float seconds, bool timeScaled) {
  if (timeScaled)
    co_await WaitSeconds{seconds};
  else
    co_await WaitRealtime{seconds};
}

RoutineHandle RoutineManager::FunctionRunner(std::function<void()> func, float delay, bool timeScaled) {
  // Values go in as parameters, which the coroutine frame copies; captures would die with the
  // temporary lambda while the routine still waits.
  return StartRoutine([](std::function<void()> call, float seconds, bool scaled) -> Routine {
    co_await Wait(seconds, scaled);
    if (call) call();
  }(std::move(func), delay, timeScaled));
}

RoutineHandle RoutineManager::ChangeObjState(SceneObject* obj, bool state, float time, bool timeScaled) {
  return StartRoutine([](WeakRef<SceneObject> target, bool active, float seconds, bool scaled) -> Routine {
    co_await Wait(seconds, scaled);
    if (target) target->SetActive(active);
  }(WeakRef<SceneObject>(obj), state, time, timeScaled));
}

RoutineHandle RoutineManager::RoutineRunner(Routine func) { return StartRoutine(std::move(func)); }
