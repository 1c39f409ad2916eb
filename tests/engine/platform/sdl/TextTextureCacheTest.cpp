/*
 * Checks when the cache of text textures rasterises, reuses and releases. Each test puts a cache
 * over the fixture's renderer and rasterizer, asks for texts, and reads the count of
 * rasterisations and the number of entries. Text and style together form the key, and EndFrame
 * marks the passing of time after which unused entries go.
 */
#include "engine/platform/sdl/TextTextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/TextRasterizer.h"

namespace engine::sdl {
namespace {

// A software renderer on a plain surface: no window or display needed.
class TextTextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
  }
  // A test's cache is local to the test body, so it is gone before the renderer is destroyed here.
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  TextRasterizer rasterizer_;
};

TEST_F(TextTextureCacheTest, RasterisesEachTextAndStyleOnce) {
  TextTextureCache cache(renderer_, rasterizer_);
  TextStyle style;
  const TextTexture* first = cache.Get(u"\uFEE1\uFEFC\uFEB3", style);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->width, 0);
  EXPECT_EQ(cache.Get(u"\uFEE1\uFEFC\uFEB3", style), first);
  EXPECT_EQ(cache.RasterizeCount(), 1);

  TextStyle other = style;
  other.wrapWidth = 500;
  EXPECT_NE(cache.Get(u"\uFEE1\uFEFC\uFEB3", other), first);
  other = style;
  other.align = TextAlign::Right;
  cache.Get(u"\uFEE1\uFEFC\uFEB3", other);
  other = style;
  other.pixelSize = 20;
  cache.Get(u"\uFEE1\uFEFC\uFEB3", other);
  // Four keys were asked for: the default style, then one each with another wrap width, alignment
  // and size. The repeated request added nothing.
  EXPECT_EQ(cache.RasterizeCount(), 4);
  EXPECT_EQ(cache.Size(), 4u);
}

TEST_F(TextTextureCacheTest, BlankTextHasNoTextureAndIsNotRasterisedAgain) {
  TextTextureCache cache(renderer_, rasterizer_);
  EXPECT_EQ(cache.Get(u"", TextStyle{}), nullptr);
  EXPECT_EQ(cache.Get(u"", TextStyle{}), nullptr);
  // The empty result is remembered as well; otherwise blank text would be rasterised in every
  // frame.
  EXPECT_EQ(cache.RasterizeCount(), 1);
}

TEST_F(TextTextureCacheTest, ReleasesTexturesNotDrawnForTheKeptFrames) {
  // The last argument is the number of frames an unused texture is kept.
  TextTextureCache cache(renderer_, rasterizer_, 3);
  cache.Get(u"\uFEE1", TextStyle{});  // drawn in the first frame only
  for (int frame = 0; frame < 4; ++frame) {
    cache.Get(u"\uFE8D", TextStyle{});  // drawn every frame
    // Two frames have ended by now, so the text drawn only in the first is still held. After the
    // fourth EndFrame it is gone.
    if (frame == 2) {
      EXPECT_EQ(cache.Size(), 2u);
    }
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_NE(cache.Get(u"\uFE8D", TextStyle{}), nullptr);
  EXPECT_EQ(cache.RasterizeCount(), 2);
  cache.Get(u"\uFEE1", TextStyle{});
  // The released text has to be rasterised again, while the one in steady use was not.
  EXPECT_EQ(cache.RasterizeCount(), 3);
}

}  // namespace
}  // namespace engine::sdl
