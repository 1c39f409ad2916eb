/*
 * Turns typed calls into the bytes of MS-NRBF records and appends them to the buffer in call
 * order. A record begins with its type byte, followed by its fields, which go through shared
 * helpers for bytes, integers and strings. Int32 writes no type byte, because it serves both as a
 * field of a record and as an inline member value. Nothing is checked or patched afterwards, so
 * ids, counts and lengths must be right at the time of the call.
 */
#include "engine/serialization/NrbfWriter.h"

#include <array>

namespace engine {

void NrbfWriter::Byte(std::uint8_t value) { out_.WriteByte(value); }

void NrbfWriter::Record(nrbf::RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

void NrbfWriter::Int32(std::int32_t value) {
  // Shifts on the unsigned bits give little-endian order on any host: 300 (0x12C) becomes 2C 01 00
  // 00, and -1 becomes FF FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::array<std::uint8_t, 4> bytes = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                             static_cast<std::uint8_t>(bits >> 16),
                                             static_cast<std::uint8_t>(bits >> 24)};
  out_.Write(bytes);
}

// The byte length as a 7-bit varint (low groups first, high bit = more), then the UTF-8 bytes.
void NrbfWriter::LengthPrefixedString(std::string_view utf8) {
  auto length = static_cast<std::uint32_t>(utf8.size());
  // For a length of 300 the first pass writes 0xAC (the low seven bits, 0x2C, plus the high bit)
  // and leaves 2, which the last byte holds. An empty string is the single byte 0.
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  out_.Write({reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()});
}

void NrbfWriter::SerializationHeader(std::int32_t rootId) {
  Record(nrbf::RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(nrbf::kNoHeaders);
  Int32(nrbf::kMajorVersion);
  Int32(nrbf::kMinorVersion);
}

void NrbfWriter::SystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                                std::span<const NrbfMember> members) {
  Record(nrbf::RecordType::SystemClassWithMembersAndTypes);
  Int32(objectId);
  LengthPrefixedString(className);
  Int32(static_cast<std::int32_t>(members.size()));
  // The format wants all names, then all type bytes, then the extra type bytes, hence three passes
  // in the same member order.
  for (const auto& member : members) LengthPrefixedString(member.name);
  for (const auto& member : members) Byte(static_cast<std::uint8_t>(member.type));
  for (const auto& member : members)
    if (member.type == nrbf::BinaryType::Primitive) Byte(static_cast<std::uint8_t>(member.primitive));
}

void NrbfWriter::MemberReference(std::int32_t idRef) {
  Record(nrbf::RecordType::MemberReference);
  Int32(idRef);
}

void NrbfWriter::ArraySingleString(std::int32_t objectId, std::int32_t length) {
  Record(nrbf::RecordType::ArraySingleString);
  Int32(objectId);
  Int32(length);
}

void NrbfWriter::BinaryObjectString(std::int32_t objectId, std::string_view utf8) {
  Record(nrbf::RecordType::BinaryObjectString);
  Int32(objectId);
  LengthPrefixedString(utf8);
}

void NrbfWriter::Nulls(std::int32_t count) {
  // A count of zero or less writes no record, so a caller with a full array needs no special case.
  if (count <= 0) return;
  if (count == 1) {
    Record(nrbf::RecordType::ObjectNull);
  } else if (count < 256) {
    Record(nrbf::RecordType::ObjectNullMultiple256);
    Byte(static_cast<std::uint8_t>(count));
  } else {
    Record(nrbf::RecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void NrbfWriter::MessageEnd() { Record(nrbf::RecordType::MessageEnd); }

}  // namespace engine
