/*
 * Writes images to PNG and loads them back, checks how failures are reported, and reads pixels
 * from a renderer. File tests work in a temporary folder of their own, and the failure test counts
 * log lines as well as return values.
 */
#include "engine/platform/sdl/ScreenCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/SdlTestSupport.h"

namespace engine::sdl {
namespace {

// Where x + y is even the pixel is half-transparent red, elsewhere opaque green. The differing
// alphas let the round trip show that alpha is replaced by FF while the colours stay: 0x80FF0000
// comes back as 0xFFFF0000.
PixelImage Checkerboard(int32_t width, int32_t height) {
  PixelImage image(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) image.At(x, y) = ((x + y) % 2) ? 0xFF20C040u : 0x80FF0000u;
  return image;
}

TEST(ScreenCaptureTest, PngRoundTripKeepsColoursAndDropsAlpha) {
  testing::TempFolder folder;
  const auto file = folder.Path() / "shot.png";
  ASSERT_TRUE(ScreenCapture::SavePng(Checkerboard(5, 3), file));
  auto loaded = ScreenCapture::LoadPng(file);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->width, 5);
  ASSERT_EQ(loaded->height, 3);
  EXPECT_EQ(loaded->At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(loaded->At(1, 0), 0xFF20C040u);
  EXPECT_EQ(loaded->At(4, 2), 0xFFFF0000u);
  // A successful save must leave no partial file beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.png.partial"));
}

TEST(ScreenCaptureTest, SavingAgainReplacesTheFile) {
  testing::TempFolder folder;
  const auto file = folder.Path() / "shot.png";
  ASSERT_TRUE(ScreenCapture::SavePng(Checkerboard(5, 3), file));
  // The new size differs in both directions, so a stale file could not pass for the new one.
  ASSERT_TRUE(ScreenCapture::SavePng(Checkerboard(2, 7), file));
  auto loaded = ScreenCapture::LoadPng(file);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 2);
  EXPECT_EQ(loaded->height, 7);
}

TEST(ScreenCaptureTest, FailuresAreLoggedAndReported) {
  testing::TempFolder folder;
  LogCapture log;
  EXPECT_FALSE(ScreenCapture::SavePng(Checkerboard(2, 2), folder.Path() / "missing" / "shot.png"));
  EXPECT_FALSE(ScreenCapture::SavePng(PixelImage{}, folder.Path() / "empty.png"));
  EXPECT_FALSE(ScreenCapture::LoadPng(folder.Path() / "none.png").has_value());
  // One line for each failure: a missing folder, an image without pixels, and a file that is not
  // there.
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(ScreenCaptureTest, ReadsWhatTheRendererDrew) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 255, 255, 0, 255);
  // Covers x 6 to 7 and y 4 to 5, so (7, 5) is yellow and (0, 0) keeps the blue background.
  // Opposite corners also expose a flipped or shifted read.
  SDL_Rect corner{6, 4, 2, 2};
  SDL_RenderFillRect(renderer, &corner);

  PixelImage image = ScreenCapture::Read(renderer);
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 6);
  EXPECT_EQ(image.At(0, 0) & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(image.At(7, 5) & 0xFFFFFFu, 0xFFFF00u);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::sdl
