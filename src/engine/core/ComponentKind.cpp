/*
 * Hands out one bit per probe from a fixed table of 64, and later turns a bit back into its table
 * slot to run that probe.
 */
#include "engine/core/ComponentKind.h"

#include <array>
#include <bit>
#include <cstddef>

namespace engine {
namespace {

struct Registry {
  std::array<ComponentKind::Probe, 64> probes{};
  size_t count = 0;
};

Registry& Kinds() {
  static Registry registry;
  return registry;
}

}  // namespace

uint64_t ComponentKind::Register(Probe probe) {
  Registry& kinds = Kinds();
  if (kinds.count == kinds.probes.size()) return kNone;
  kinds.probes[kinds.count] = probe;
  return uint64_t{1} << kinds.count++;
}

bool ComponentKind::Is(const Component& component, uint64_t bit) {
  // Undoes the shift made in Register: bit 8 has three trailing zeros, so it selects slot 3.
  return Kinds().probes[static_cast<size_t>(std::countr_zero(bit))](component);
}

}  // namespace engine
