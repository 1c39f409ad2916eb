/*
 * Keeps a picture's size and its bytes together and moves them to and from PNG through PngCodec.
 * Access to single pixels goes through Offset, which checks the coordinates and turns them into a
 * byte index. That index is valid only while the array holds exactly width x height x 4 bytes, so
 * the size and the array must change together.
 */
#include "engine/graphics/Texture2D.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/graphics/PngCodec.h"

namespace engine {
namespace {
constexpr std::size_t kChannels = 4;
}  // namespace

Texture2D::Texture2D(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
  // Must come before the casts, which would turn -1 into an enormous size. Zero is allowed and
  // gives an empty array.
  if (width < 0 || height < 0) throw std::invalid_argument("a texture cannot have a negative size");
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels, 0);
}

std::size_t Texture2D::Offset(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                            std::to_string(width_) + " x " + std::to_string(height_) + " texture");
  // In a texture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * kChannels;
}

Color32 Texture2D::GetPixel(std::int32_t x, std::int32_t y) const {
  const std::uint8_t* pixel = pixels_.data() + Offset(x, y);
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Texture2D::SetPixel(std::int32_t x, std::int32_t y, Color32 color) {
  std::uint8_t* pixel = pixels_.data() + Offset(x, y);
  pixel[0] = color.r;
  pixel[1] = color.g;
  pixel[2] = color.b;
  pixel[3] = color.a;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::string error;
  std::vector<std::uint8_t> png = PngCodec::Encode(width_, height_, pixels_, &error);
  if (png.empty()) Log::Error("Texture2D: cannot encode the texture as PNG: " + error);
  return png;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
  std::string error;
  std::optional<PngCodec::Image> image = PngCodec::Decode(png, &error);
  if (!image) {
    Log::Error("Texture2D: the image was not loaded and the texture is unchanged: " + error);
    return false;
  }
  // The members are touched only once decoding has succeeded, which is what leaves the old picture
  // intact on failure.
  width_ = image->width;
  height_ = image->height;
  pixels_ = std::move(image->rgba);
  return true;
}

}  // namespace engine
