/*
 * Drives a cache of pre-scaled texture copies through simulated frames, where Get asks for a size
 * and EndFrame closes the frame. A copy appears on the second frame running that asks for the same
 * size, and goes after enough frames without use. The fixture draws into a memory surface with a
 * software renderer, so pixels can be read back without a window. Each cache is local to its test
 * body and so is gone before TearDown destroys the renderer.
 */
#include "engine/platform/sdl/ScaledTextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

class ScaledTextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2, 1);
    const uint32_t pixels[] = {0xFFFF0000u, 0xFF0000FFu};  // red, blue
    // The pitch of 8 bytes is one row: two pixels of 4 bytes each.
    SDL_UpdateTexture(picture_, nullptr, pixels, 8);
  }
  // Runs even when the assertion in SetUp fails, hence the null checks. The order matters:
  // destroying the renderer also frees its textures, and the renderer draws into the surface, so
  // the surface goes last.
  void TearDown() override {
    if (picture_) SDL_DestroyTexture(picture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;
};

TEST_F(ScaledTextureCacheTest, KeepsACopyOnceASizeIsDrawnInTwoFramesRunning) {
  ScaledTextureCache cache(renderer_);
  const ScaledTextureCache::Area whole{0, 0, 2, 1};
  EXPECT_EQ(cache.Get(picture_, whole, 20, 10), nullptr);
  cache.EndFrame();
  SDL_Texture* copy = cache.Get(picture_, whole, 20, 10);
  ASSERT_NE(copy, nullptr);
  cache.EndFrame();
  EXPECT_EQ(cache.Get(picture_, whole, 20, 10), copy);
  EXPECT_EQ(cache.Size(), 1u);

  int width = 0, height = 0;
  SDL_QueryTexture(copy, nullptr, nullptr, &width, &height);
  EXPECT_EQ(width, 20);
  EXPECT_EQ(height, 10);
  // Drawn unscaled, the copy shows the picture stretched: red on the left, blue on the right.
  SDL_RenderCopy(renderer_, copy, nullptr, nullptr);
  uint32_t left = 0, right = 0;
  // The copy fills the 64-pixel-wide target, so x = 1 falls in its first column and x = 62 in its
  // last, well away from the blend between the colours in the middle.
  SDL_Rect leftPixel{1, 5, 1, 1}, rightPixel{62, 5, 1, 1};
  SDL_RenderReadPixels(renderer_, &leftPixel, SDL_PIXELFORMAT_ARGB8888, &left, 4);
  SDL_RenderReadPixels(renderer_, &rightPixel, SDL_PIXELFORMAT_ARGB8888, &right, 4);
  EXPECT_EQ(left & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(right & 0xFFFFFFu, 0x0000FFu);
}

TEST_F(ScaledTextureCacheTest, SizesOfAnAnimationAreNotKeptAndUnusedCopiesAreReleased) {
  ScaledTextureCache cache(renderer_, 3);
  const ScaledTextureCache::Area whole{0, 0, 2, 1};
  // Each size is asked for in one frame only, so none reaches the second frame that would earn it
  // a copy.
  for (int32_t size = 10; size < 20; ++size) {
    EXPECT_EQ(cache.Get(picture_, whole, size, size), nullptr);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Size(), 0u);
  cache.Get(picture_, whole, 8, 8);
  cache.EndFrame();
  ASSERT_NE(cache.Get(picture_, whole, 8, 8), nullptr);
  cache.EndFrame();  // the frame it was drawn in
  for (int frame = 0; frame < 2; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.Size(), 1u);
  cache.EndFrame();  // the third frame without it
  EXPECT_EQ(cache.Size(), 0u);
}

TEST_F(ScaledTextureCacheTest, MakingACopyKeepsTheTargetTheClipAndTheTint) {
  ScaledTextureCache cache(renderer_);
  SDL_SetTextureColorMod(picture_, 10, 20, 30);
  SDL_Rect clip{3, 4, 5, 6};
  SDL_RenderSetClipRect(renderer_, &clip);
  // The first request only makes the size known. The copy is made by the second one, after
  // EndFrame, and that is the call which could disturb the renderer's state.
  cache.Get(picture_, {0, 0, 2, 1}, 4, 4);
  cache.EndFrame();
  ASSERT_NE(cache.Get(picture_, {0, 0, 2, 1}, 4, 4), nullptr);
  SDL_Rect after{};
  SDL_RenderGetClipRect(renderer_, &after);
  EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer_));
  EXPECT_EQ(after.x, 3);
  EXPECT_EQ(after.h, 6);
  // Null means the renderer's default target, so drawing goes to the surface again and not into
  // the new copy.
  EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetTextureColorMod(picture_, &r, &g, &b);
  EXPECT_EQ(r, 10);
  EXPECT_EQ(b, 30);
}

}  // namespace
}  // namespace engine::sdl
