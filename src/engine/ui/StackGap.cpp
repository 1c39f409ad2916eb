/*
 * Registers the component and exposes its two gap lengths as authored fields.
 */
#include "engine/ui/StackGap.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace engine {

TAVRO_COMPONENT(StackGap);

void StackGap::Author(Fields& f) { f("before", before)("after", after); }

}  // namespace engine
