/*
 * Turns pixels into PNG bytes and back through the stb codecs, with its own checks in front of the
 * decoder. Decode tests the signature, the total size, every chunk up to the end chunk and the
 * claimed dimensions, in that order, because the later steps read offsets that the earlier ones
 * have shown to exist. Failures give an empty result and pass their reason through Fail.
 */
#include "engine/graphics/PngCodec.h"

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// The stb codecs are compiled here alone, with internal linkage, so they can sit beside any other
// copy a library carries. Only PNG is decoded, in memory.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Must be defined before the stb header is included, since the decoder is compiled with it. It is
// a macro apart from kMaxSide, so the assertion below keeps the two equal.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {
namespace {
static_assert(PngCodec::kMaxSide == STBI_MAX_DIMENSIONS);

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::string_view kHeaderType = "IHDR";
constexpr int kChannels = 4;

// Entry n is the state that n reaches after eight shifts, low bit first, which lets Crc32 take a
// whole byte per step. For n = 128 seven shifts leave 1, and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < table.size(); ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

// Needs at least four bytes, as a span does not check its index; callers make sure of the length
// first.
std::uint32_t ReadBigEndian(std::span<const std::uint8_t> bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The decoder skips the chunks' checksums, so a stored picture damaged in one byte would load as
// wrong pixels: every chunk up to the end chunk must be whole and match its CRC. Empty when it does.
std::string FindDamage(std::span<const std::uint8_t> bytes) {
  std::size_t at = kSignature.size();
  while (true) {
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. The subtraction
    // cannot wrap, because at never passes the end.
    if (bytes.size() - at < 12) return "cut short before its end chunk";
    const std::uint32_t length = ReadBigEndian(bytes.subspan(at, 4));
    // Compared with what is left rather than added to at, so a huge claimed length cannot overflow
    // the sum.
    if (length > bytes.size() - at - 12) return "cut short inside a chunk";
    const auto typeAndData = bytes.subspan(at + 4, 4 + std::size_t{length});
    // The checksum covers type and data but not the length. A first chunk at 8 with 13 data bytes
    // has its type and data at 12..28, its checksum at 29, and the next chunk at 33.
    if (PngCodec::Crc32(typeAndData) != ReadBigEndian(bytes.subspan(at + 8 + length, 4)))
      return "a chunk does not match its checksum";
    // Tested after the checksum, so the end chunk must be intact too. Bytes behind it are not
    // looked at.
    if (std::equal(typeAndData.begin(), typeAndData.begin() + 4, "IEND")) return {};
    // The decoder copies an empty image-data chunk from a buffer it has not allocated yet.
    if (length == 0 && std::equal(typeAndData.begin(), typeAndData.begin() + 4, "IDAT"))
      return "an image-data chunk is empty";
    at += 12 + std::size_t{length};
  }
}

void Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
}

// The encoder's output callback: it may be called several times, and context is the vector that
// Encode passed in.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// For no bytes at all the two inversions cancel and the result is 0.
std::uint32_t PngCodec::Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) c = kCrcTable[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> PngCodec::Encode(std::int32_t width, std::int32_t height,
                                           std::span<const std::uint8_t> pixels, std::string* error,
                                           Channels channels) {
  if (width <= 0 || height <= 0) {
    Fail(error,
         "a PNG needs a positive width and height, not " + std::to_string(width) + " x " + std::to_string(height));
    return {};
  }
  const int perPixel = static_cast<int>(channels);
  const std::size_t expected =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(perPixel);
  // The product is formed in size_t, since an int would overflow at 30000 x 30000 x 4. The second
  // test keeps the row stride passed to the encoder within an int.
  if (pixels.size() != expected || width > INT_MAX / perPixel) {
    Fail(error, "the pixels do not match the size " + std::to_string(width) + " x " + std::to_string(height));
    return {};
  }
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(Append, &png, width, height, perPixel, pixels.data(), width * perPixel)) {
    Fail(error, "the PNG encoder failed");
    return {};
  }
  return png;
}

std::optional<PngCodec::Image> PngCodec::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    Fail(error, "not a PNG (no PNG signature)");
    return std::nullopt;
  }
  // The decoder takes the length as an int, so a larger size would not survive the cast.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Fail(error, "the PNG is too large");
    return std::nullopt;
  }
  if (const std::string damage = FindDamage(bytes); !damage.empty()) {
    Fail(error, "damaged PNG: " + damage);
    return std::nullopt;
  }
  // The header chunk comes first (the decoder checks that); its size is refused before any allocation.
  constexpr auto kLimit = static_cast<std::uint32_t>(kMaxSide);
  // Width and height sit at offsets 16 and 20. FindDamage has proved one whole chunk (20 bytes in
  // all), and a length of at least 8 makes it 28, so this test must stay first.
  if (ReadBigEndian(bytes.subspan(8, 4)) >= 8 &&
      std::equal(kHeaderType.begin(), kHeaderType.end(), bytes.begin() + 12) &&
      (ReadBigEndian(bytes.subspan(16, 4)) > kLimit || ReadBigEndian(bytes.subspan(20, 4)) > kLimit)) {
    Fail(error, "the PNG is larger than " + std::to_string(kMaxSide) + " pixels on a side");
    return std::nullopt;
  }
  // The decoder keeps its last reason until the next failure; a stale one would name another fault.
  stbi__g_failure_reason = nullptr;
  int width = 0, height = 0, channelsInFile = 0;
  // Asking for kChannels makes the decoder expand every picture to four channels; channelsInFile
  // only reports what the file had, so it must not be used for the size below.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channelsInFile, kChannels),
      &stbi_image_free);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    Fail(error, std::string("damaged PNG: ") + (reason ? reason : "its pixels cannot be read"));
    return std::nullopt;
  }
  Image image{width, height, {}};
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels;
  image.rgba.assign(pixels.get(), pixels.get() + size);
  return image;
}

std::optional<PngCodec::Image> PngCodec::DecodeFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Fail(error, "cannot be opened");
    return std::nullopt;
  }
  // An empty file yields no bytes here, and Decode then refuses it for its missing signature.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Fail(error, "cannot be read");
    return std::nullopt;
  }
  return Decode(bytes, error);
}

}  // namespace engine
