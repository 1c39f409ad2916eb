#include "engine/platform/sdl/SpriteCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/sdl/ScreenCapture.h"
#include "support/FreshProcessTest.h"
#include "support/SdlTestSupport.h"
#include "support/TestEngine.h"

namespace engine::sdl {
namespace {

class SpriteCacheTest : public FreshProcessTest {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    std::filesystem::create_directories(Folder() / "Sprites" / "ui");
    ASSERT_TRUE(ScreenCapture::SavePng(PixelImage(12, 7), Folder() / "Sprites" / "ui" / "coin.png"));
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  ScopedAssets assets_{Folder()};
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

// The browser loads later seasons' artwork after the first frame: until it has come, a sprite whose
// file is not there yet is nothing, with no complaint, and is drawn as soon as the file is there.
TEST_F(SpriteCacheTest, ASpriteStillComingIsDrawnOnceItsFileIsThere) {
  SpriteCache cache(renderer_);
  cache.AwaitFiles();
  LogCapture log;
  EXPECT_EQ(cache.Get(Sprite{"ui/late"}), nullptr);
  ASSERT_TRUE(ScreenCapture::SavePng(PixelImage(5, 4), Folder() / "Sprites" / "ui" / "late.png"));
  const SpriteTexture* sprite = cache.Get(Sprite{"ui/late"});
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 5);
  EXPECT_TRUE(log.Lines().empty());

  cache.FilesArrived(false);
  EXPECT_EQ(cache.Get(Sprite{"ui/never"}), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SpriteCacheTest, NamesOutsideTheSpritesFolderAreRefused) {
  // A picture beside the sprites folder that a name with ".." would reach.
  ASSERT_TRUE(ScreenCapture::SavePng(PixelImage(3, 3), Folder() / "outside.png"));
  SpriteCache cache(renderer_);
  LogCapture log;
  EXPECT_EQ(cache.Get(Sprite{"../outside"}), nullptr);
  EXPECT_EQ(cache.Get(Sprite{(Folder() / "Sprites" / "ui" / "coin").string()}), nullptr);
  EXPECT_EQ(log.Lines().size(), 2u);
}

// A picture in the cache folder (a screenshot) is drawn as the file is now, also after it is rewritten.
TEST_F(SpriteCacheTest, APictureOfTheCacheFolderIsLoadedAgainOnceRewritten) {
  const auto cache = Paths::CacheDir();
  std::filesystem::create_directories(cache);
  ASSERT_TRUE(ScreenCapture::SavePng(PixelImage(12, 7), cache / "shared img.png"));
  SpriteCache sprites(renderer_);
  const Sprite shot{"cache:shared img"};
  ASSERT_NE(sprites.Get(shot), nullptr);
  EXPECT_EQ(sprites.Get(shot)->width, 12);
  ASSERT_TRUE(ScreenCapture::SavePng(PixelImage(5, 9), cache / "shared img.png"));
  std::filesystem::last_write_time(
      cache / "shared img.png", std::filesystem::last_write_time(cache / "shared img.png") + std::chrono::seconds(2));
  ASSERT_NE(sprites.Get(shot), nullptr);
  EXPECT_EQ(sprites.Get(shot)->width, 5);
  EXPECT_EQ(sprites.Get(shot)->height, 9);
  LogCapture log;
  EXPECT_EQ(sprites.Get(Sprite{"cache:../Sprites/ui/coin"}), nullptr) << "the cache folder only";
}

}  // namespace
}  // namespace engine::sdl
