#include "frame/BackManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "toolkit/Singleton.h"

using namespace engine;

namespace TavroWordGame {

TAVRO_COMPONENT(BackManager);

BackManager* BackManager::Instance() { return Singleton::Made(instance, "BackManager"); }

void BackManager::RemoveLastAction() {
  if (!actions.empty()) actions.pop_back();
}

void BackManager::ApplyBack() {
  if (actions.empty()) return;
  // A copy: the callback may push or pop, which moves the list under it.
  const std::function<void()> newest = actions.back();
  if (newest) newest();
  RemoveLastAction();
}

void BackManager::Update() {
  if (Input::GetBackDown() && AllowBack) ApplyBack();
}

}  // namespace TavroWordGame
