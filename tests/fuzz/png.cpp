// A stored picture: PNG bytes, from the preference store. Bad bytes are refused with a reason and
// never crash; whatever decodes has the pixels its size says, and encodes and decodes back the same.
// Each input is tried as it is and with its chunks' checksums made right, so that mutations reach
// the decoder behind the checksum test too.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/graphics/PngCodec.h"

namespace {
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t ReadBigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The input after a PNG signature, with the checksum of every whole chunk rewritten.
std::vector<std::uint8_t> WithRightChecksums(std::span<const std::uint8_t> input) {
  std::vector<std::uint8_t> bytes(kSignature.begin(), kSignature.end());
  bytes.insert(bytes.end(), input.begin(), input.end());
  std::size_t at = kSignature.size();
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = ReadBigEndian(&bytes[at]);
    if (length > bytes.size() - at - 12) break;
    const std::uint32_t crc = engine::PngCodec::Crc32(std::span(bytes).subspan(at + 4, 4 + std::size_t{length}));
    for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    at += 12 + std::size_t{length};
  }
  return bytes;
}

void Decode(std::span<const std::uint8_t> bytes) {
  std::string error;
  const auto image = engine::PngCodec::Decode(bytes, &error);
  if (!image) {
    fuzz::Expect(!error.empty(), "a refused PNG says why");
    return;
  }
  fuzz::Expect(image->width > 0 && image->height > 0 && image->width <= engine::PngCodec::kMaxSide &&
                   image->height <= engine::PngCodec::kMaxSide,
               "a decoded picture has a size within the limit");
  fuzz::Expect(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4,
               "a decoded picture has four bytes a pixel");
  const auto again = engine::PngCodec::Decode(engine::PngCodec::Encode(image->width, image->height, image->rgba));
  fuzz::Expect(again && again->width == image->width && again->height == image->height && again->rgba == image->rgba,
               "decoded pixels encode and decode back the same");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Decode({data, size});
  // The seeds are whole PNGs: their signature is skipped, then put back in front.
  std::span<const std::uint8_t> input(data, size);
  if (size >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), data))
    input = input.subspan(kSignature.size());
  Decode(WithRightChecksums(input));
  return 0;
}
