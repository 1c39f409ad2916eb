/*
 * Registers the component and leaves finding or building the single UIHelper to the Singleton
 * helper.
 */
#include "frame/UIHelper.h"

#include "engine/core/ComponentRegistry.h"
#include "toolkit/Singleton.h"

using namespace engine;

namespace TavroWordGame {

TAVRO_COMPONENT(UIHelper);

UIHelper* UIHelper::Instance() { return Singleton::FromTemplate(instance, PrefabAddress, "UIHelper"); }

}  // namespace TavroWordGame
