/*
 * Builds the offer list once, in Awake, by taking one item from the pool for each offer in the
 * database and moving it down to its place.
 */
#include "screens/FreeCoinPopUpController.h"

#include "data/DatabaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "frame/BackManager.h"

namespace TavroWordGame {

TAVRO_COMPONENT(FreeCoinPopUpController);

void FreeCoinPopUpController::Author(engine::Fields& f) {
  SceneBehaviourMinimalUI::Author(f);
  f("backBtn", backBtn)("itemPool", itemPool)("itemSpacing", itemSpacing);
}

void FreeCoinPopUpController::Awake() {
  SceneBehaviourMinimalUI::Awake();
  if (backBtn) backBtn->onClick.AddListener([] { BackManager::Instance()->ApplyBack(); });
  float below = 0;
  for (FreeCoinClass::ItemClass& offer : DatabaseManager::Instance()->FreeCoin.Items) {
    FreeCoinItem* item = itemPool.GetActive();
    // A pool with nothing left to give ends the list early.
    if (!item) break;
    engine::Transform& place = item->GetTransform();
    // At the default spacing the items move down by 0, 250 and 500.
    place.SetAnchoredPosition(place.AnchoredPosition() - engine::Vector2{0, below});
    below += itemSpacing;
    // Init finds the button that Set may lock.
    item->Init();
    item->Set(offer);
  }
}

}  // namespace TavroWordGame
