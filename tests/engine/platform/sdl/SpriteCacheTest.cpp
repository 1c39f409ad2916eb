#include "engine/platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/sdl/ScreenCapture.h"
#include "support/SdlTestSupport.h"
#include "support/TestEngine.h"

namespace engine::sdl {
namespace {

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    std::filesystem::create_directories(folder_.Path() / "Sprites" / "ui");
    ASSERT_TRUE(ScreenCapture::SavePng(PixelImage(12, 7), folder_.Path() / "Sprites" / "ui" / "coin.png"));
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  testing::TempFolder folder_;
  ScopedAssets assets_{folder_.Path()};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SpriteCacheTest, LoadsASpriteOnceByItsName) {
  SpriteCache cache(renderer_);
  const SpriteTexture* sprite = cache.Get(Sprite{"ui/coin"});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 12);
  EXPECT_EQ(sprite->height, 7);
  EXPECT_EQ(cache.Get(Sprite{"ui/coin"}), sprite);
}

TEST_F(SpriteCacheTest, MissingSpriteIsLoggedOnce) {
  SpriteCache cache(renderer_);
  LogCapture log;
  EXPECT_EQ(cache.Get(Sprite{"ui/none"}), nullptr);
  EXPECT_EQ(cache.Get(Sprite{"ui/none"}), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("ui/none"));
}

TEST_F(SpriteCacheTest, NamesOutsideTheSpritesFolderAreRefused) {
  // A picture beside the sprites folder that a name with ".." would reach.
  ASSERT_TRUE(ScreenCapture::SavePng(PixelImage(3, 3), folder_.Path() / "outside.png"));
  SpriteCache cache(renderer_);
  LogCapture log;
  EXPECT_EQ(cache.Get(Sprite{"../outside"}), nullptr);
  EXPECT_EQ(cache.Get(Sprite{(folder_.Path() / "Sprites" / "ui" / "coin").string()}), nullptr);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine::sdl
