/*
 * Maps sprite names to PNG files and reads a picture's pixel size from the first 24 bytes, without
 * decoding it.
 */
#include "engine/assets/SpriteInfo.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <map>

#include "engine/core/Paths.h"

namespace engine {

std::filesystem::path SpriteInfo::FileOf(const Sprite& sprite) {
  const std::string file = std::string(sprite.Path()) + ".png";
  return sprite.InCache() ? Paths::CacheDir() / file : Paths::AssetsDir() / "Sprites" / file;
}

std::optional<Vector2> SpriteInfo::PixelSize(const Sprite& sprite) {
  static std::map<std::string, std::optional<Vector2>> cache;
  // Such names return before any file is opened or any entry is stored.
  if (sprite.IsEmpty() || sprite.name.find("..") != std::string::npos) return std::nullopt;
  // A picture in the cache folder may be rewritten with another size.
  if (auto it = cache.find(sprite.name); it != cache.end() && !sprite.InCache()) return it->second;
  std::optional<Vector2> size;
  std::ifstream in(FileOf(sprite), std::ios::binary);
  std::array<unsigned char, 24> header{};
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (in.read(reinterpret_cast<char*>(header.data()), header.size()) &&
      std::equal(std::begin(kSignature), std::end(kSignature), header.begin())) {
    // PNG stores numbers high byte first: bytes 0, 0, 1, 0 make 256. Width starts at 16 and height
    // at 20, after the signature, chunk length and chunk type.
    auto be32 = [&](size_t at) {
      return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
             static_cast<uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    size = Vector2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
  }
  // Failures are stored too, so a missing asset is not looked for again.
  cache[sprite.name] = size;
  return size;
}

}  // namespace engine
