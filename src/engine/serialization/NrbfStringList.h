#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/MemoryBuffer.h"

namespace engine {

// The MS-NRBF form of a list of strings, as the platform's binary formatter writes its generic
// list: a class record with the members _items (the backing string array, whose length is the
// list's capacity), _size and _version, then the array, its strings and the end record. Values
// written by earlier installations read back, and what we write reads there.
class NrbfStringList {
 public:
  static constexpr std::string_view kClassName =
      "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]";

  // Appends the records of the list to out. The backing array has the capacity that adding the
  // strings one by one would give the platform's list (0, then 4, doubling), filled with nulls.
  static void Write(const std::vector<std::u16string>& list, MemoryBuffer& out);

  // Reads one object graph and stops at its end record (later bytes, such as buffer padding, are
  // ignored). Returns nullopt when the root object is of another type (another class, a string or
  // an array); such a graph is not read further. Throws SerializationError for malformed data.
  static std::optional<std::vector<std::u16string>> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
