#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG to and from 8-bit RGBA pixels, rows from the top, in memory. Needs no window or backend, so it
// serves the headless and browser builds alike.
class PngCodec {
 public:
  struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
  };

  // The largest width or height decoded. A PNG header can claim any size; this bounds what a
  // stored picture may make the game allocate (a 8192 x 8192 picture is 256 MiB of pixels).
  static constexpr std::int32_t kMaxSide = 8192;

  // The pixels as given to Encode: RGBA, or RGB for a picture with no use for alpha (a third smaller).
  enum class Channels { Rgba = 4, Rgb = 3 };

  // pixels holds width * height * channels bytes. Empty when the size is not positive or the bytes
  // do not match it; error then says why.
  static std::vector<std::uint8_t> Encode(std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels,
                                          std::string* error = nullptr, Channels channels = Channels::Rgba);

  // The checksum of a PNG chunk (CRC-32 of ISO 3309) over its type and data.
  static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

  // Any PNG colour type and depth, converted to 8-bit RGBA. nullopt for bytes that are not a whole
  // PNG, one with a chunk that fails its checksum, or one larger than kMaxSide; error then says why.
  static std::optional<Image> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // Decode of a whole file; error also names a file that cannot be read.
  static std::optional<Image> DecodeFile(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine
