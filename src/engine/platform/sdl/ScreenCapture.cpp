/*
 * Copies the renderer's pixels into an image and converts images to and from PNG files. In memory
 * a picture is packed 32-bit ARGB, so SavePng and LoadPng each convert between that and the byte
 * order of the PNG codec. Failures are logged here, and the caller gets an empty image, false or
 * no value.
 */
#include "engine/platform/sdl/ScreenCapture.h"

#include <SDL.h>

#include <fstream>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/graphics/PngCodec.h"

namespace engine::sdl {

PixelImage ScreenCapture::Read(SDL_Renderer* renderer) {
  // The viewport covers the whole current target: the window, or the texture drawn into.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  const int width = viewport.w, height = viewport.h;
  if (width <= 0 || height <= 0) {
    Log::Error(std::string("cannot read the screen size: ") + SDL_GetError());
    return {};
  }
  PixelImage image(width, height);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.argb.data(), width * 4) != 0) {
    Log::Error(std::string("cannot read the screen: ") + SDL_GetError());
    return {};
  }
  return image;
}

bool ScreenCapture::SavePng(const PixelImage& image, const std::filesystem::path& file) {
  if (image.IsEmpty()) {
    Log::Error("no picture to write to " + file.string());
    return false;
  }
  // Three bytes a pixel with no padding between rows, so 1920 x 1080 takes 6,220,800 bytes. The
  // factors are widened before multiplying, so the product is not computed in int.
  std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_ARGB8888, image.argb.data(), image.width * 4,
                    SDL_PIXELFORMAT_RGB24, rgb.data(), image.width * 3);
  std::string problem;
  const std::vector<uint8_t> png = PngCodec::Encode(image.width, image.height, rgb, &problem, PngCodec::Channels::Rgb);
  if (png.empty()) {
    Log::Error("cannot write " + file.string() + ": " + problem);
    return false;
  }
  // The partial file lies beside the target, shot.png.partial for shot.png, so the rename stays
  // within one folder and an earlier picture survives a failed write.
  std::filesystem::path partial = file;
  partial += ".partial";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  // Checked after close, which flushes the last buffered bytes and can itself fail. A file that
  // never opened shows up here too.
  const bool written = !out.fail();
  std::error_code error;
  if (written) std::filesystem::rename(partial, file, error);
  if (!written || error) {
    Log::Error("cannot write " + file.string() + ": " +
               (written ? error.message() : std::string("the file cannot be written")));
    // Reuses error, so the message above has to be logged first.
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

std::optional<PixelImage> ScreenCapture::LoadPng(const std::filesystem::path& file) {
  std::string problem;
  const std::optional<PngCodec::Image> loaded = PngCodec::DecodeFile(file, &problem);
  if (!loaded) {
    Log::Error("cannot read " + file.string() + ": " + problem);
    return std::nullopt;
  }
  PixelImage image(loaded->width, loaded->height);
  // RGBA32 names the byte order r, g, b, a on every machine, while ARGB8888 is a packed 32-bit
  // value whose byte order follows the processor.
  SDL_ConvertPixels(loaded->width, loaded->height, SDL_PIXELFORMAT_RGBA32, loaded->rgba.data(), loaded->width * 4,
                    SDL_PIXELFORMAT_ARGB8888, image.argb.data(), loaded->width * 4);
  return image;
}

}  // namespace engine::sdl
