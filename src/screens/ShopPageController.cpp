#include "screens/ShopPageController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Button.h"
#include "frame/PageChanger.h"

namespace TavroWordGame {

TAVRO_COMPONENT(ShopPageController);
[[maybe_unused]] static const bool shopPlaceRegistered = PageChanger::RegisterPage<ShopPageController>(PagesEnum::Shop);

void ShopPageController::Author(engine::Fields& f) {
  SceneBehaviourUI::Author(f);
  f("backBtn", backBtn);
}

void ShopPageController::Awake() {
  SceneBehaviourUI::Awake();
  if (backBtn) backBtn->onClick.AddListener([this] { ApplyBack(); });
}

}  // namespace TavroWordGame
