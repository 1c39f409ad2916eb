#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/SeasonGameClass.h"

namespace TavroWordGame {

// The seasons in a compiled form the content tools write beside seasons.json, so that a start reads
// them without parsing JSON: every record's values in a fixed order, little-endian, behind a header
// with a format version, the checksum of the seasons.json they were compiled from and a checksum
// of the rest. Reading checks every length against the bytes, so damage is a reason, never a crash.
class CompiledSeasons {
 public:
  static constexpr std::string_view FileName = "seasons.compiled";
  static constexpr uint32_t FormatVersion = 1;
  // magic, format version, source checksum, checksum of the records
  static constexpr std::size_t HeaderSize = 4 + 4 + 8 + 8;

  static std::vector<uint8_t> Compile(const std::vector<SeasonGameClass>& seasons, uint64_t sourceChecksum);
  // The seasons, when the bytes are whole, of this format and compiled from the source with this
  // checksum; nullopt with the reason otherwise.
  static std::optional<std::vector<SeasonGameClass>> Read(std::span<const uint8_t> bytes, uint64_t sourceChecksum,
                                                          std::string& why);
  // The records behind the header alone, every length checked against the bytes.
  static std::optional<std::vector<SeasonGameClass>> ReadRecords(std::span<const uint8_t> body, std::string& why);
};

}  // namespace TavroWordGame
