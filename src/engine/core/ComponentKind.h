#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// A bit for each type that scene objects are asked for by GetComponent<T>, so the answer comes
// from a mask made once per component instead of a dynamic_cast on every call. The first 64 types
// asked for get a bit; any later one is answered by dynamic_cast as before.
class ComponentKind {
 public:
  using Probe = bool (*)(const Component&);
  static constexpr uint64_t kNone = 0;

  // The bit of a new type, or kNone once every bit is taken.
  static uint64_t Register(Probe probe);
  // The bits of every registered type that component is, made with the registered probes.
  static uint64_t Classify(const Component& component);
  // Grows whenever a type is registered: masks made before then are made again.
  static uint32_t Generation() { return generation_; }

 private:
  static inline uint32_t generation_ = 1;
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
