#pragma once
#include <cstdint>

namespace engine {

// What a declaration asks of one field beyond its type (see Fields): whether the source must name
// it, and whether a value failing its check refuses the whole source. A failed check that does not
// refuse is logged and leaves the field as it was.
enum class FieldRule : uint8_t {
  Optional = 0,
  Required = 1,
  Refuse = 2,
};

constexpr FieldRule operator|(FieldRule a, FieldRule b) {
  return static_cast<FieldRule>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(FieldRule rule, FieldRule flag) {
  return (static_cast<uint8_t>(rule) & static_cast<uint8_t>(flag)) != 0;
}

// The values an enum may take. Declared beside the enum as `constexpr EnumRange FieldRange(E)`,
// found by argument-dependent lookup, so every field of that enum is checked.
struct EnumRange {
  int32_t first;
  int32_t last;
  const char* kind;  // "a tutorial kind", for messages
};

// A field's own check: accepts(value) or the problem, which the message follows with the value.
template <class T>
struct FieldCheck {
  bool (*accepts)(const T&);
  const char* problem;
};

}  // namespace engine
