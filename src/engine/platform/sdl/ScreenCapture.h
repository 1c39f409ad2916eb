#pragma once
#include <filesystem>
#include <optional>

#include "engine/platform/sdl/PixelImage.h"

struct SDL_Renderer;

namespace engine::sdl {

// Reads back what the renderer drew and moves pictures to and from PNG files.
class ScreenCapture {
 public:
  // The whole current target of the renderer at its pixel size; empty on failure (logged).
  static PixelImage Read(SDL_Renderer* renderer);

  // Writes 24-bit RGB (alpha dropped), replacing the file only once the new one is complete.
  static bool SavePng(const PixelImage& image, const std::filesystem::path& file);

  static std::optional<PixelImage> LoadPng(const std::filesystem::path& file);
};

}  // namespace engine::sdl
