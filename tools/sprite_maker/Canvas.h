#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sprite_maker {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// A picture painted with shapes given by their signed distance (negative inside, in pixels):
// each pixel takes the shape's colour by how much of it the shape covers, so edges are smooth.
class Canvas {
 public:
  using Distance = std::function<float(float x, float y)>;
  using Shader = std::function<Rgba(float x, float y)>;

  Canvas(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Paints `shader`'s colour over the pixels inside `shape`, blended by coverage and alpha.
  void Paint(const Distance& shape, const Shader& shader);
  void Paint(const Distance& shape, Rgba color) {
    Paint(shape, [color](float, float) { return color; });
  }

  // False (with the reason on stderr) when the file cannot be written.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  int32_t width_, height_;
  std::vector<Rgba> pixels_;  // premultiplied, rows from the top
};

// A finished sprite and its asset name under assets/Sprites ("board/cell" is board/cell.png).
struct NamedSprite {
  std::string name;
  Canvas canvas;
};

// Writes each sprite as folder/<name>.png, making folders as needed; prints the count. False on the
// first file that cannot be written.
bool WriteSprites(const std::filesystem::path& folder, const std::vector<NamedSprite>& sprites);

// Distances of the shapes the sprites are made of; (x, y) in pixels, y down.
namespace shapes {
float Circle(float x, float y, float cx, float cy, float radius);
float RoundedRect(float x, float y, float left, float top, float right, float bottom, float radius);
// A thick line segment with round ends.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float halfWidth);
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy);
}  // namespace shapes

Rgba Mix(Rgba a, Rgba b, float t);
// A colour from hue (degrees), saturation and value (0..1).
Rgba FromHsv(float hue, float saturation, float value, float alpha = 1);

}  // namespace sprite_maker
