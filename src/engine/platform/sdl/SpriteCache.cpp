/*
 * Turns sprites into SDL textures and owns them, keyed by file path. Get drops an entry whose
 * cache-folder file has a new time, loads what is not there, and stores the result even when
 * loading failed, so a broken file is neither decoded nor logged at every draw. Only a file still
 * awaited leaves no entry behind. The renderer must outlive this object, whose destructor frees
 * the textures.
 */
#include "engine/platform/sdl/SpriteCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/assets/SpriteInfo.h"
#include "engine/base/Log.h"
#include "engine/graphics/PngCodec.h"

namespace engine::sdl {
namespace {

// Sprite names come from templates; they must stay inside the sprites folder (or the cache folder).
bool IsSafeName(std::string_view name) {
  if (name.empty()) return false;
  std::filesystem::path path(name);
  if (path.is_absolute()) return false;
  // Whole path parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

bool IsOpaque(const PngCodec::Image& image) {
  // Pixels are four bytes, RGBA, so alpha sits at 3, 7, 11 and so on.
  for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4)
    if (image.rgba[alpha] != 0xFF) return false;
  return true;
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
  // A file that has vanished reads as the default time, which also differs from the stored one and
  // drops the old picture.
  if (found != sprites_.end() && sprite.InCache() && found->second.written != WrittenAt(file)) {
    if (found->second.texture) SDL_DestroyTexture(found->second.texture);
    sprites_.erase(found);
    found = sprites_.end();
  }
  if (found == sprites_.end()) {
    std::error_code error;
    // Returning before anything is stored is what makes the next draw look again.
    if (awaitingFiles_ && !std::filesystem::exists(file, error)) return nullptr;
    SpriteTexture loaded = Load(sprite, file);
    if (sprite.InCache()) loaded.written = WrittenAt(file);
    found = sprites_.emplace(file.string(), loaded).first;
  }
  // An entry without a texture is a remembered failure.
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
  std::string problem;
  std::optional<PngCodec::Image> image = PngCodec::DecodeFile(file, &problem);
  if (!image) {
    Log::Error("cannot load sprite \"" + name + "\" from " + file.string() + ": " + problem);
    return {};
  }
  // Lent to SDL as a surface of RGBA bytes and copied into the texture; freed once that is made.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                            image->width * 4, SDL_PIXELFORMAT_RGBA32);
  SpriteTexture loaded{surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr, image->width,
                       image->height, IsOpaque(*image)};
  // Freeing a null surface is allowed, so a failed surface also ends in the error branch below.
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
