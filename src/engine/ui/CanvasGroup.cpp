/*
 * Names the group's fields for authoring; Button reads interactable, and EventSystem reads
 * blocksRaycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

TAVRO_COMPONENT(CanvasGroup);

void CanvasGroup::Author(Fields& f) {
  f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
