/*
 * Stores pictures in the player preferences as Base64 text of PNG bytes and reads them back,
 * checking both the round trip and the refusals. Save and Load report success as a bool. A failure
 * has to leave its destination untouched: the texture for Load, the stored text for Save. A
 * missing key is an ordinary case and logs nothing, while damaged content or a failed encoding is
 * logged as an error.
 */
#include "toolkit/Texture2DHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/Base64.h"
#include "support/FreshProcessTest.h"
#include "support/SampleTexture.h"

namespace ZintarEngine {
namespace {
using engine::PlayerPrefs;
using engine::Texture2D;

// The preferences are opened on a file in the test's own folder before each test body runs, so no
// key exists at the start.
class Texture2DHelperTest : public FreshProcessTest {
 protected:
  Texture2DHelperTest() { PlayerPrefs::Open(Path()); }
  std::filesystem::path Path() const { return Folder() / "prefs.db"; }

  static void ExpectSamePicture(const Texture2D& got, const Texture2D& want) {
    EXPECT_EQ(got.Width(), want.Width());
    EXPECT_EQ(got.Height(), want.Height());
    EXPECT_EQ(got.Pixels(), want.Pixels());
  }
};

TEST_F(Texture2DHelperTest, SavedPictureLoadsBackFromAFreshStore) {
  ASSERT_TRUE(Texture2DHelper::Save(SampleTexture(), "Avatar"));
  const std::vector<std::uint8_t> stored = engine::Base64::Decode(PlayerPrefs::GetString("Avatar"));
  ASSERT_GE(stored.size(), 4u);
  // The first byte of a PNG signature is not a letter, so the readable part is bytes 1 to 3.
  EXPECT_EQ(std::string(stored.begin() + 1, stored.begin() + 4), "PNG") << "PNG bytes as Base64 text";

  // Closing and reopening makes the picture come from the file, not from values still in memory.
  // The 1 by 1 texture then shows that Load also takes over the stored size.
  PlayerPrefs::Close();
  PlayerPrefs::Open(Path());
  Texture2D loaded(1, 1);
  ASSERT_TRUE(Texture2DHelper::Load(loaded, "Avatar"));
  ExpectSamePicture(loaded, SampleTexture());
}

TEST_F(Texture2DHelperTest, AMissingKeyLeavesTheTextureAsItWas) {
  Texture2D texture = SampleTexture();
  engine::LogCapture log;
  EXPECT_FALSE(Texture2DHelper::Load(texture, "Avatar"));
  ExpectSamePicture(texture, SampleTexture());
  EXPECT_FALSE(PlayerPrefs::HasKey("Avatar"));
  EXPECT_TRUE(log.Lines().empty()) << "a picture not saved yet is no fault";
}

TEST_F(Texture2DHelperTest, WhatIsNotAStoredPictureIsLoggedAndChangesNothing) {
  const std::string notPng = "GIF89a, not a PNG";
  const struct {
    const char* what;
    std::string stored;
    const char* reason;
  } cases[] = {
      {"text that is not Base64", "not Base64 at all!", "is not Base64 text"},
      {"Base64 of bytes that are not a PNG",
       engine::Base64::Encode(std::vector<std::uint8_t>(notPng.begin(), notPng.end())), "not a PNG"},
      {"empty text", "", "not a PNG"},
  };
  // Each case writes its own text and uses a new texture and log capture, so a message or change
  // from an earlier case cannot satisfy a later one. The reason tells which stage refused: the
  // Base64 decoding or the PNG reading.
  for (const auto& c : cases) {
    PlayerPrefs::SetString("Avatar", c.stored);
    Texture2D texture = SampleTexture();
    engine::LogCapture log;
    EXPECT_FALSE(Texture2DHelper::Load(texture, "Avatar")) << c.what;
    ExpectSamePicture(texture, SampleTexture());
    EXPECT_TRUE(log.Contains("error: Texture2DHelper: the picture under \"Avatar\"")) << c.what;
    EXPECT_TRUE(log.Contains(c.reason)) << c.what;
    EXPECT_EQ(PlayerPrefs::GetString("Avatar"), c.stored) << c.what << ": the stored text is kept";
  }
}

TEST_F(Texture2DHelperTest, APictureThatCannotBeEncodedLeavesTheKeyAlone) {
  ASSERT_TRUE(Texture2DHelper::Save(SampleTexture(), "Avatar"));
  const std::string before = PlayerPrefs::GetString("Avatar");
  engine::LogCapture log;
  // A texture without pixels has nothing to encode. Encoding must therefore succeed before the key
  // is written, or the good picture saved above would be lost.
  EXPECT_FALSE(Texture2DHelper::Save(Texture2D(0, 0), "Avatar"));
  EXPECT_EQ(PlayerPrefs::GetString("Avatar"), before);
  EXPECT_TRUE(log.Contains("error: Texture2D: cannot encode"));
}

}  // namespace
}  // namespace ZintarEngine
