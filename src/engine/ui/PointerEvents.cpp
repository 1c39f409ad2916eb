/*
 * Registers the PointerEvents component, whose handlers are all inline in its header.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
TAVRO_COMPONENT(PointerEvents);
}  // namespace engine
