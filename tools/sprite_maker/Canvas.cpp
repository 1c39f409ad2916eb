/*
 * Paints smooth-edged shapes into a float picture and saves it as a PNG. A shape is a function
 * giving the signed distance of a point, and Paint turns that distance into coverage and lays the
 * colour over what earlier calls left, so the order of Paint calls is the order of the layers. The
 * buffer stays premultiplied until SavePng divides the alpha out again and rounds to bytes.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <system_error>

namespace sprite_maker {

Canvas::Canvas(int32_t width, int32_t height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void Canvas::Paint(const Distance& shape, const Shader& shader) {
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // The edge is one pixel wide: a pixel centre 0.2 outside gets 0.3, and one 0.5 or more
      // inside gets 1. This relies on shape returning its distance in pixels.
      const float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
      if (coverage <= 0) continue;
      const Rgba c = shader(px, py);
      const float a = c.a * coverage;
      Rgba& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
      // The shader's colour is not premultiplied but the buffer is, so only the new colour is
      // multiplied by a. Opaque white at half coverage over an empty pixel gives 0.5 in all four
      // fields.
      p = {c.r * a + p.r * (1 - a), c.g * a + p.g * (1 - a), c.b * a + p.b * (1 - a), a + p.a * (1 - a)};
    }
  }
}

bool Canvas::SavePng(const std::filesystem::path& file) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::cerr << "cannot make a surface: " << SDL_GetError() << "\n";
    return false;
  }
  auto* bytes = static_cast<uint8_t*>(surface->pixels);
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      const Rgba& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
      // PNG keeps colours without the alpha factor. A fully clear pixel has no colour to recover
      // and is written as zeros.
      const float unpremultiply = p.a > 0 ? 1 / p.a : 0;
      // A surface row may be padded, so rows are found by pitch and not by 4 * width.
      uint8_t* out = bytes + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) + 4 * static_cast<size_t>(x);
      out[0] = channel(p.r * unpremultiply);
      out[1] = channel(p.g * unpremultiply);
      out[2] = channel(p.b * unpremultiply);
      out[3] = channel(p.a);
    }
  }
  const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
  if (!saved) std::cerr << "cannot write " << file.string() << ": " << IMG_GetError() << "\n";
  SDL_FreeSurface(surface);
  return saved;
}

namespace shapes {

float Circle(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

// Measures to a box shrunk by radius on each side, then takes radius off, which rounds the
// corners. The hypot term counts outside the shrunk box and the min term inside it.
float RoundedRect(float x, float y, float left, float top, float right, float bottom, float radius) {
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
  const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Capsule(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  // The nearest point of the segment, held between its ends, which makes the round caps. The ends
  // must differ, since their squared distance is the divisor.
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
  // Distance to the nearest edge, negative inside (the sign from the edges' orientation).
  auto edge = [x, y](float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0, px = x - x0, py = y - y0;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t);
  };
  auto side = [x, y](float x0, float y0, float x1, float y1) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
  const float d = std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
  const float s0 = side(ax, ay, bx, by), s1 = side(bx, by, cx, cy), s2 = side(cx, cy, ax, ay);
  // The three signs agree inside, whichever way round the corners are given.
  const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
  return inside ? -d : d;
}

}  // namespace shapes

Rgba Mix(Rgba a, Rgba b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba FromHsv(float hue, float saturation, float value, float alpha) {
  // The second fmod brings negative hues into range: -30 becomes 330, so h is 5.5.
  const float h = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
  // c is the spread between the strongest and weakest channel, x the one in between, and m lifts
  // all three: hue 90 gives h = 1.5 and x = c / 2.
  const float c = value * saturation, x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1)), m = value - c;
  float r = 0, g = 0, b = 0;
  if (h < 1)
    r = c, g = x;
  else if (h < 2)
    r = x, g = c;
  else if (h < 3)
    g = c, b = x;
  else if (h < 4)
    g = x, b = c;
  else if (h < 5)
    r = x, b = c;
  else
    r = c, b = x;
  return {r + m, g + m, b + m, alpha};
}

bool WriteSprites(const std::filesystem::path& folder, const std::vector<NamedSprite>& sprites) {
  for (const NamedSprite& sprite : sprites) {
    const std::filesystem::path file = folder / (sprite.name + ".png");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || !sprite.canvas.SavePng(file)) return false;
  }
  std::cout << sprites.size() << " sprites in " << folder.string() << "\n";
  return true;
}

}  // namespace sprite_maker
