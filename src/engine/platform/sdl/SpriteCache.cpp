#include "engine/platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/SpriteInfo.h"
#include "engine/base/Log.h"

namespace engine::sdl {
namespace {

// Sprite names come from templates; they must stay inside the sprites folder (or the cache folder).
bool IsSafeName(std::string_view name) {
  if (name.empty()) return false;
  std::filesystem::path path(name);
  if (path.is_absolute()) return false;
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

bool IsOpaque(SDL_Surface* surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  bool opaque = true;
  for (int y = 0; y < argb->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
  }
  SDL_FreeSurface(argb);
  return opaque;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteCache::~SpriteCache() {
  for (auto& [name, sprite] : sprites_)
    if (sprite.texture) SDL_DestroyTexture(sprite.texture);
}

const SpriteTexture* SpriteCache::Get(const Sprite& sprite) {
  const std::filesystem::path file = SpriteInfo::FileOf(sprite);
  auto found = sprites_.find(file.string());
  if (found != sprites_.end() && sprite.InCache() && found->second.written != WrittenAt(file)) {
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    sprites_.erase(found);
    found = sprites_.end();
  }
  if (found == sprites_.end()) {
    std::error_code error;
    if (awaitingFiles_ && !std::filesystem::exists(file, error)) return nullptr;
    SpriteTexture loaded = Load(sprite, file);
    if (sprite.InCache()) loaded.written = WrittenAt(file);
    found = sprites_.emplace(file.string(), loaded).first;
  }
  return found->second.texture ? &found->second : nullptr;
}

std::filesystem::file_time_type SpriteCache::WrittenAt(const std::filesystem::path& file) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(file, error);
  return error ? std::filesystem::file_time_type{} : time;
}

SpriteTexture SpriteCache::Load(const Sprite& sprite, const std::filesystem::path& file) const {
  const std::string& name = sprite.name;
  if (!IsSafeName(sprite.Path())) {
    Log::Error("sprite name \"" + name + "\" does not name a file in the sprites folder");
    return {};
  }
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    Log::Error("cannot load sprite \"" + name + "\" from " + file.string() + ": " + IMG_GetError());
    return {};
  }
  SpriteTexture loaded{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, IsOpaque(surface)};
  SDL_FreeSurface(surface);
  if (!loaded.texture) {
    Log::Error("cannot make a texture for sprite \"" + name + "\": " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(loaded.texture, SDL_ScaleModeLinear);
  return loaded;
}

}  // namespace engine::sdl
