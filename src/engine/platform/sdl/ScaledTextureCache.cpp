/*
 * Keeps copies of texture areas already scaled to the size they are drawn at, and scales the rest
 * into one shared scratch texture. Get answers from the kept copies and returns null while a size
 * is not steady; Scratch serves a single copy at once. Both draw through Scale, which borrows the
 * renderer and puts its state back. EndFrame must run once a frame, since its frame counter
 * decides both what is steady and what is released.
 */
#include "engine/platform/sdl/ScaledTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace engine::sdl {

size_t ScaledTextureCache::KeyHash::operator()(const Key& key) const {
  size_t h = std::hash<const void*>{}(key.texture);
  for (int32_t part : {key.source.x, key.source.y, key.source.w, key.source.h, key.width, key.height})
    h = h * 31 + std::hash<int32_t>{}(part);
  return h;
}

ScaledTextureCache::ScaledTextureCache(SDL_Renderer* renderer, int32_t keepFrames)
    : renderer_(renderer), keepFrames_(keepFrames) {}

// Must run while the renderer still exists: SDL destroys a renderer's textures along with it, and
// these pointers would then dangle.
ScaledTextureCache::~ScaledTextureCache() {
  if (scratch_) SDL_DestroyTexture(scratch_);
  for (auto& [key, entry] : entries_)
    if (entry.scaled) SDL_DestroyTexture(entry.scaled);
}

size_t ScaledTextureCache::Size() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.scaled; }));
}

SDL_Texture* ScaledTextureCache::Get(SDL_Texture* texture, const Area& source, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto [entry, added] = entries_.try_emplace(Key{texture, source, width, height});
  // A size first asked for in frame 5 gets its copy in frame 6. Asked for again within frame 5, or
  // not until frame 7, it still yields null. A copy that could not be made leaves the entry null,
  // so the next frame in a row tries again.
  if (!added && !entry->second.scaled && entry->second.lastUsedFrame == frame_ - 1)
    entry->second.scaled = MakeCopy(texture, source, width, height);
  entry->second.lastUsedFrame = frame_;
  return entry->second.scaled;
}

SDL_Texture* ScaledTextureCache::MakeCopy(SDL_Texture* texture, const Area& source, int32_t width, int32_t height) {
  SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (scaled) Scale(scaled, texture, source, width, height);
  return scaled;
}

SDL_Texture* ScaledTextureCache::Scratch(SDL_Texture* texture, const Area& source, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  // The scratch only grows while in use, each side on its own: at 100 x 50, a request for 60 x 80
  // makes it 100 x 80. Requests that fit reuse it, so the caller may read only the top-left width
  // x height.
  if (!scratch_ || scratchWidth_ < width || scratchHeight_ < height) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratchWidth_ = std::max(scratchWidth_, width);
    scratchHeight_ = std::max(scratchHeight_, height);
    scratch_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scratchWidth_, scratchHeight_);
    if (!scratch_) {
      // With the sizes back at zero, a later call starts from its own request and not from the
      // size that failed.
      scratchWidth_ = scratchHeight_ = 0;
      return nullptr;
    }
  }
  scratchUsed_ = true;
  Scale(scratch_, texture, source, width, height);
  return scratch_;
}

void ScaledTextureCache::Scale(SDL_Texture* into, SDL_Texture* texture, const Area& source, int32_t width,
                               int32_t height) {
  // Everything changed below is read first, because this can run in the middle of a frame, between
  // draws that rely on the current target, clip and tint.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &blend);

  // The copy holds the picture's own pixels; tint and blending apply when it is drawn.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  // Without blending the source replaces what the scratch held before, transparent pixels
  // included; blended, the earlier picture would show through.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(renderer_, into);
  const SDL_Rect from{source.x, source.y, source.w, source.h};
  const SDL_Rect to{0, 0, width, height};
  SDL_RenderCopy(renderer_, texture, &from, &to);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);

  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  SDL_SetTextureBlendMode(texture, blend);
}

void ScaledTextureCache::EndFrame() {
  if (scratch_ && !scratchUsed_) {
    SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchWidth_ = scratchHeight_ = 0;
  }
  scratchUsed_ = false;
  std::erase_if(entries_, [this](auto& item) {
    // A size seen once and not again right after was a step of an animation.
    const int64_t keep = item.second.scaled ? keepFrames_ : 2;
    // With keepFrames_ at 120, a copy last drawn in frame 5 is released at the end of frame 125; a
    // size without a copy goes at the end of frame 7.
    if (frame_ - item.second.lastUsedFrame < keep) return false;
    if (item.second.scaled) SDL_DestroyTexture(item.second.scaled);
    return true;
  });
  ++frame_;
}

}  // namespace engine::sdl
