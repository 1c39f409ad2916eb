#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/sdl/TextStyle.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class TextRasterizer;

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};

// Keeps a texture per (text, style) so a label is rasterised only when its text or layout changes.
// Textures not drawn for a while are released at the end of a frame.
class TextTextureCache {
 public:
  TextTextureCache(SDL_Renderer* renderer, TextRasterizer& rasterizer, int32_t keepFrames = 120);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // The white texture to tint when drawing; nullptr for text with nothing to draw.
  const TextTexture* Get(std::u16string_view text, const TextStyle& style);
  void EndFrame();

  size_t Size() const { return entries_.size(); }
  int64_t RasterizeCount() const { return rasterizeCount_; }

 private:
  struct Key {
    std::u16string text;
    TextStyle style;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    TextTexture texture;
    int64_t lastUsedFrame = 0;
  };

  SDL_Renderer* renderer_;
  TextRasterizer& rasterizer_;
  int32_t keepFrames_;
  int64_t frame_ = 0;
  int64_t rasterizeCount_ = 0;
  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace engine::sdl
