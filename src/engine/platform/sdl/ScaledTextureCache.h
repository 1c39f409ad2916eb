#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// Pictures drawn at a steady size, scaled once. The software renderer scales and blends every copy
// anew, which costs far more than copying pixels that already have the drawn size. A size is kept
// only once it has been drawn in two frames running, so scale animations make no copies, and a copy
// not drawn for a while is released. Other sizes are scaled into a scratch texture for each copy.
class ScaledTextureCache {
 public:
  struct Area {
    int32_t x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Area&, const Area&) = default;
  };

  explicit ScaledTextureCache(SDL_Renderer* renderer, int32_t keepFrames = 120);
  ~ScaledTextureCache();
  ScaledTextureCache(const ScaledTextureCache&) = delete;
  ScaledTextureCache& operator=(const ScaledTextureCache&) = delete;

  // The source area of texture at width x height, or null while that size is not steady. Making the
  // copy draws into a texture of its own; the renderer's target and clipping are put back after.
  SDL_Texture* Get(SDL_Texture* texture, const Area& source, int32_t width, int32_t height);
  // A texture holding the source area of texture scaled to width x height in its top-left corner,
  // until the next call; null when it cannot be made. Copying from it cuts exactly where a clip
  // falls: SDL's own scaled copy, when clipped, rounds the cut source and scales it anew, so its
  // pixels would depend on the clip.
  SDL_Texture* Scratch(SDL_Texture* texture, const Area& source, int32_t width, int32_t height);
  void EndFrame();

  size_t Size() const;

 private:
  struct Key {
    SDL_Texture* texture;
    Area source;
    int32_t width, height;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    SDL_Texture* scaled = nullptr;  // null while the size has been seen only once
    int64_t lastUsedFrame = 0;
  };

  SDL_Texture* MakeCopy(SDL_Texture* texture, const Area& source, int32_t width, int32_t height);
  // Draws the source area of texture, untinted and unblended, into the top-left width x height of into.
  void Scale(SDL_Texture* into, SDL_Texture* texture, const Area& source, int32_t width, int32_t height);

  SDL_Renderer* renderer_;
  int32_t keepFrames_;
  int64_t frame_ = 0;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  SDL_Texture* scratch_ = nullptr;  // released after a frame that did not use it
  int32_t scratchWidth_ = 0, scratchHeight_ = 0;
  bool scratchUsed_ = false;
};

}  // namespace engine::sdl
