/*
 * Builds the shared UIHelper from its template when none is alive, and returns that same one
 * afterwards.
 */
#include "frame/UIHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateInstance.h"

using namespace engine;

namespace TavroWordGame {

TAVRO_COMPONENT(UIHelper);

UIHelper* UIHelper::Instance() {
  if (!instance) instance = engine::InstantiateWithComponent<UIHelper>(PrefabAddress, "UIHelper");
  return instance.Get();
}

}  // namespace TavroWordGame
