/*
 * Maps a text and its style to a ready texture, rasterising on a miss. Get stamps the entry with
 * the current frame number, and EndFrame drops entries whose stamp has grown too old before it
 * advances that number. EndFrame therefore belongs once at the end of a frame, when pointers
 * returned by Get are no longer in use.
 */
#include "engine/platform/sdl/TextTextureCache.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/sdl/TextRasterizer.h"

namespace engine::sdl {

size_t TextTextureCache::KeyHash::operator()(const Key& key) const {
  return std::hash<std::u16string>{}(key.text) * 31 + TextStyleHash{}(key.style);
}

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, TextRasterizer& rasterizer, int32_t keepFrames)
    : renderer_(renderer), rasterizer_(rasterizer), keepFrames_(keepFrames) {}

// The borrowed renderer must still exist when the textures are destroyed.
TextTextureCache::~TextTextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
}

const TextTexture* TextTextureCache::Get(std::u16string_view text, const TextStyle& style) {
  Key key{std::u16string(text), style};
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    ++rasterizeCount_;
    // Blank text is remembered too, so it is not rasterised again every frame.
    Entry entry;
    PixelImage image = rasterizer_.Rasterize(text, style);
    if (!image.IsEmpty()) {
      SDL_Texture* texture =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
      // The pitch is in bytes: four per pixel, with no padding between rows.
      if (texture && SDL_UpdateTexture(texture, nullptr, image.argb.data(), image.width * 4) == 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        entry.texture = {texture, image.width, image.height};
      } else {
        Log::Error(std::string("cannot make a text texture: ") + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
      }
    }
    // A failed texture is stored as well, so its error is not logged again while the entry lives.
    found = entries_.emplace(std::move(key), entry).first;
  }
  found->second.lastUsedFrame = frame_;
  return found->second.texture.texture ? &found->second.texture : nullptr;
}

void TextTextureCache::EndFrame() {
  std::erase_if(entries_, [this](auto& item) {
    // With keepFrames_ at 120, an entry last used in frame 0 survives the end of frame 119 and
    // goes at the end of frame 120.
    if (frame_ - item.second.lastUsedFrame < keepFrames_) return false;
    if (item.second.texture.texture) SDL_DestroyTexture(item.second.texture.texture);
    return true;
  });
  ++frame_;
}

}  // namespace engine::sdl
