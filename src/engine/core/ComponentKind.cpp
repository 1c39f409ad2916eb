#include "engine/core/ComponentKind.h"

#include <array>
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
  ++generation_;
  return uint64_t{1} << kinds.count++;
}

uint64_t ComponentKind::Classify(const Component& component) {
  const Registry& kinds = Kinds();
  uint64_t mask = 0;
  for (size_t i = 0; i < kinds.count; ++i)
    if (kinds.probes[i](component)) mask |= uint64_t{1} << i;
  return mask;
}

}  // namespace engine
