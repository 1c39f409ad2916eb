#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/serialization/MemoryBuffer.h"
#include "engine/serialization/NrbfFormat.h"

namespace engine {

// One member of a class record: its name and how its value is written.
struct NrbfMember {
  std::string_view name;
  nrbf::BinaryType type;
  nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Int32;  // read only for Primitive members
};

// Writes the records of an MS-NRBF stream, little-endian, into a buffer. The caller orders the
// records as the format's grammar demands; this class gets each record's bytes right.
class NrbfWriter {
 public:
  explicit NrbfWriter(MemoryBuffer& out) : out_(out) {}

  void SerializationHeader(std::int32_t rootId);
  void SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                      std::span<const NrbfMember> members);
  void MemberReference(std::int32_t idRef);
  void Int32(std::int32_t value);  // an Int32 member value, written inline
  void ArraySingleString(std::int32_t objectId, std::int32_t length);
  void BinaryObjectString(std::int32_t objectId, std::string_view utf8);
  // A run of null elements: ObjectNull for one, ObjectNullMultiple256 below 256, else ObjectNullMultiple.
  void Nulls(std::int32_t count);
  void MessageEnd();

 private:
  void Record(nrbf::RecordType type);
  void Byte(std::uint8_t value);
  void LengthPrefixedString(std::string_view utf8);

  MemoryBuffer& out_;
};

}  // namespace engine
