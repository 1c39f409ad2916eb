#include "engine/platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Sprite names come from templates; they must stay inside the sprites folder.
bool IsSafeName(const std::string& name) {
  if (name.empty()) return false;
  std::filesystem::path path(name);
  if (path.is_absolute()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir)
    : renderer_(renderer), spritesDir_(std::move(spritesDir)) {}

SpriteCache::~SpriteCache() {
  for (auto& [name, sprite] : sprites_)
    if (sprite.texture) SDL_DestroyTexture(sprite.texture);
}

const SpriteTexture* SpriteCache::Get(const std::string& name) {
  auto found = sprites_.find(name);
  if (found == sprites_.end()) found = sprites_.emplace(name, Load(name)).first;
  return found->second.texture ? &found->second : nullptr;
}

SpriteTexture SpriteCache::Load(const std::string& name) const {
  if (!IsSafeName(name)) {
    Log::Error("sprite name \"" + name + "\" does not name a file in the sprites folder");
    return {};
  }
  const std::filesystem::path file = spritesDir_ / (name + ".png");
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    Log::Error("cannot load sprite \"" + name + "\" from " + file.string() + ": " + IMG_GetError());
    return {};
  }
  SpriteTexture sprite{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!sprite.texture) {
    Log::Error("cannot make a texture for sprite \"" + name + "\": " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
  return sprite;
}

}  // namespace engine::sdl
