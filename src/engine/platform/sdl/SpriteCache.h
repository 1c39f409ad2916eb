#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/assets/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  bool opaque = false;                        // no pixel lets anything show through: it may be drawn without blending
  std::filesystem::file_time_type written{};  // for a picture of the cache folder: when it was loaded from
};

// Loads sprites from their files (assets/Sprites/<name>.png) on first use and keeps them for the
// whole run: the game's artwork is small and reused on every page. A missing sprite is logged once.
// A picture of the cache folder is loaded again once its file has been rewritten.
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // nullptr when the sprite cannot be loaded.
  const SpriteTexture* Get(const Sprite& sprite);

  // The browser loads part of the sprites after the first frame. Until the last of them has
  // arrived, a sprite whose file is not there yet is drawn as nothing, with no complaint, and
  // looked for again at every draw.
  void AwaitFiles() { awaitingFiles_ = true; }
  void FilesArrived(bool moreToCome) { awaitingFiles_ = moreToCome; }

 private:
  SpriteTexture Load(const Sprite& sprite, const std::filesystem::path& file) const;
  static std::filesystem::file_time_type WrittenAt(const std::filesystem::path& file);

  SDL_Renderer* renderer_;
  bool awaitingFiles_ = false;
  std::unordered_map<std::string, SpriteTexture> sprites_;  // by file
};

}  // namespace engine::sdl
