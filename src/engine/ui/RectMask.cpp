/*
 * Registers RectMask, which has no fields to bind.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
TAVRO_COMPONENT(RectMask);
}  // namespace engine
