// The stored found-word list: Base64 text of a binary object graph. Bad text or bytes throw the
// reader's error; whatever reads back writes and reads back the same.
#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/MemoryBuffer.h"
#include "engine/serialization/NrbfStringList.h"
#include "engine/serialization/SerializationError.h"

namespace {
void ReadList(std::span<const std::uint8_t> bytes) {
  std::optional<std::vector<std::u16string>> list;
  try {
    list = engine::NrbfStringList::Read(bytes);
  } catch (const engine::SerializationError&) {
    return;
  }
  if (!list) return;
  engine::MemoryBuffer written;
  engine::NrbfStringList::Write(*list, written);
  const auto again = engine::NrbfStringList::Read(written.Backing());
  fuzz::Expect(again && *again == *list, "a list read back writes and reads back the same");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The raw bytes as an object graph, and the same bytes as the stored text.
  ReadList({data, size});
  std::vector<std::uint8_t> decoded;
  try {
    decoded = engine::Base64::Decode(fuzz::Text(data, size));
  } catch (const engine::SerializationError&) {
    return 0;
  }
  fuzz::Expect(engine::Base64::Decode(engine::Base64::Encode(decoded)) == decoded,
               "decoded bytes encode and decode back");
  ReadList(decoded);
  return 0;
}
