#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// A bit for each type that scene objects are asked for by GetComponent<T>, so the answer comes
// from masks instead of a dynamic_cast on every call: each component is tried for a kind the first
// time it is asked about it, and the answer is kept. The first 64 types asked for get a bit; any
// later one is answered by dynamic_cast as before.
class ComponentKind {
 public:
  using Probe = bool (*)(const Component&);
  static constexpr uint64_t kNone = 0;

  // The bit of a new type, or kNone once every bit is taken.
  static uint64_t Register(Probe probe);
  // Whether the component is of the kind with this bit (one bit), by its registered probe.
  static bool Is(const Component& component, uint64_t bit);
};

template <class T>
uint64_t KindBit() {
  static const uint64_t bit = ComponentKind::Register([](const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;  // every component is one
    } else {
      return dynamic_cast<const T*>(&c) != nullptr;
    }
  });
  return bit;
}

}  // namespace engine
