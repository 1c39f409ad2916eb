/*
 * Gives pages the canvas rectangle they belong under. Author binds the five roots, Instance
 * obtains the shared canvas through the singleton helper, and GetRoot maps a root type to its
 * rectangle.
 */
#include "frame/CanvasManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "toolkit/Singleton.h"

using namespace engine;

TAVRO_COMPONENT(CanvasManager);

void CanvasManager::Author(Fields& f) {
  f("backgroundRoot", backgroundRoot)("pagesRoot", pagesRoot)("overlayPagesRoot", overlayPagesRoot);
  f("popupsRoot", popupsRoot)("overlayPopUpsRoot", overlayPopUpsRoot);
}

CanvasManager* CanvasManager::Instance() {
  return TavroWordGame::Singleton::FromTemplate(instance, PrefabAddress, "CanvasManager");
}

Transform* CanvasManager::GetRoot(RootsEnum type) const {
  switch (type) {
    case RootsEnum::Background:
      return backgroundRoot;
    case RootsEnum::Pages:
      return pagesRoot;
    case RootsEnum::Overlay:
      return overlayPagesRoot;
    case RootsEnum::PopUps:
      return popupsRoot;
    // The names differ here: OverlayPages uses overlayPopUpsRoot, while overlayPagesRoot serves
    // Overlay.
    case RootsEnum::OverlayPages:
      return overlayPopUpsRoot;
  }
  return pagesRoot;
}
