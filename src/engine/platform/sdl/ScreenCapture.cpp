/*
 * Moves pixels between the renderer, PixelImage and PNG files. In memory a picture is ARGB8888
 * with tightly packed rows of width * 4 bytes, and each function converts to or from that layout
 * where SDL's surfaces differ. Failures are logged here and reported as an empty image, false or
 * nullopt, so callers need only test the result.
 */
#include "engine/platform/sdl/ScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <system_error>

#include "engine/base/Log.h"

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
  // The null rectangle means the whole viewport, which matches the buffer sized from it above.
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
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) {
    Log::Error(std::string("cannot make a picture: ") + SDL_GetError());
    return false;
  }
  // The surface's own pitch is passed because SDL pads rows to 4 bytes: 5 pixels take 15 bytes,
  // but the row takes 16.
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_ARGB8888, image.argb.data(), image.width * 4,
                    SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch);
  std::filesystem::path partial = file;
  // The partial file sits beside the target, as shot.png.partial for shot.png, so the rename stays
  // within one folder and an older picture survives a failed write.
  partial += ".partial";
  const bool written = IMG_SavePNG(rgb, partial.c_str()) == 0;
  SDL_FreeSurface(rgb);
  std::error_code error;
  if (written) std::filesystem::rename(partial, file, error);
  if (!written || error) {
    Log::Error("cannot write " + file.string() + ": " + (written ? error.message() : std::string(IMG_GetError())));
    // This reuses error, so it has to come after the message that reads it.
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

std::optional<PixelImage> ScreenCapture::LoadPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    Log::Error("cannot read " + file.string() + ": " + IMG_GetError());
    return std::nullopt;
  }
  // A PNG may load as palette, grey or RGB, so it is brought to ARGB8888 first; the copy below
  // then only removes row padding.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    Log::Error("cannot convert " + file.string() + ": " + SDL_GetError());
    return std::nullopt;
  }
  PixelImage image(argb->w, argb->h);
  SDL_ConvertPixels(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch, SDL_PIXELFORMAT_ARGB8888,
                    image.argb.data(), argb->w * 4);
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace engine::sdl
