#pragma once
#include <cstdint>

// Values of the .NET Remoting Binary Format ([MS-NRBF]) that the object form of stored values uses.
namespace engine::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  StringArray = 6,
};

enum class PrimitiveType : std::uint8_t {
  Int32 = 8,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
};

// The stream header's version, the only one defined.
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// The header's id when the stream carries no remoting message headers.
constexpr std::int32_t kNoHeaders = -1;

}  // namespace engine::nrbf
