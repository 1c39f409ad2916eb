// The stored record of a level left unfinished: JSON text. Text that is no record reads as none;
// whatever reads back writes and reads back the same.
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "data/LevelProgressClass.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using TavroWordGame::LevelProgressClass;
  const std::optional<LevelProgressClass::Progress> progress = LevelProgressClass::FromText(fuzz::Text(data, size));
  if (!progress) return 0;
  const std::optional<LevelProgressClass::Progress> again =
      LevelProgressClass::FromText(LevelProgressClass::ToText(*progress));
  fuzz::Expect(again && *again == *progress, "a record read back writes and reads back the same");
  return 0;
}
