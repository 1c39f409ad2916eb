#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// Loads sprites from <assets>/Sprites/<name>.png on first use and keeps them for the whole run
// (the game's artwork is small and reused on every page). A missing sprite is logged once.
class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // nullptr when the sprite cannot be loaded.
  const SpriteTexture* Get(const std::string& name);

 private:
  SpriteTexture Load(const std::string& name) const;

  SDL_Renderer* renderer_;
  std::filesystem::path spritesDir_;
  std::unordered_map<std::string, SpriteTexture> sprites_;
};

}  // namespace engine::sdl
