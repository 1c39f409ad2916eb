#pragma once
#include <filesystem>
#include <optional>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"

namespace engine {

// Facts about sprite files that need no device: where the file is and its pixel size.
class SpriteInfo {
 public:
  static std::filesystem::path FileOf(const Sprite& sprite);
  // Read from the PNG header; none when the file is missing or not a PNG.
  static std::optional<Vector2> PixelSize(const Sprite& sprite);
};

}  // namespace engine
