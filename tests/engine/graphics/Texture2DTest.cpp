/*
 * Checks that pictures survive the way through PNG and back, and that bad input is refused without
 * side effects. The Texture2D tests go through EncodeToPNG and LoadImage, where a failure shows as
 * an empty result or false plus a line in the log; the PngCodec tests call the codec directly,
 * where the reason comes back through an error string. Damaged inputs are mostly built by altering
 * a good PNG at offsets that follow from the PNG chunk layout, so each one reaches a different
 * check in the decoder.
 */
#include "engine/graphics/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/PngCodec.h"
#include "support/SampleTexture.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 2 x 1 grey-and-alpha PNG written by another encoder: grey 0x40 opaque, then grey 0xC0 at half.
const Bytes kGreyAlphaPng{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                          0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00,
                          0x00, 0x5E, 0x2B, 0xB7, 0x01, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
                          0x9C, 0x63, 0x70, 0xF8, 0x7F, 0xA0, 0x01, 0x00, 0x06, 0x02, 0x02, 0x80, 0xD9, 0x62,
                          0xD3, 0x4A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

void ExpectSamePicture(const Texture2D& got, const Texture2D& want) {
  EXPECT_EQ(got.Width(), want.Width());
  EXPECT_EQ(got.Height(), want.Height());
  EXPECT_EQ(got.Pixels(), want.Pixels());
}

TEST(Texture2DTest, EncodesToPngAndLoadsBackTheSamePixelsAndSize) {
  const Texture2D original = SampleTexture();
  const Bytes png = original.EncodeToPNG();
  ASSERT_GE(png.size(), 8u);
  EXPECT_TRUE(std::equal(png.begin(), png.begin() + 8, Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}.begin()));

  // Starts at another size, so the test also shows that LoadImage takes the size from the PNG.
  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(png));
  ExpectSamePicture(loaded, original);
  // Compares with fixed numbers, so an error that hits both textures alike is still noticed.
  EXPECT_EQ(loaded.GetPixel(2, 1), Color32(15, 105, 205, 255));
}

TEST(Texture2DTest, LoadsOtherColourTypesAsRgba) {
  Texture2D texture(4, 4);
  ASSERT_TRUE(texture.LoadImage(kGreyAlphaPng));
  EXPECT_EQ(texture.Width(), 2);
  EXPECT_EQ(texture.Height(), 1);
  EXPECT_EQ(texture.GetPixel(0, 0), Color32(0x40, 0x40, 0x40, 0xFF));
  EXPECT_EQ(texture.GetPixel(1, 0), Color32(0xC0, 0xC0, 0xC0, 0x80));
}

TEST(Texture2DTest, BytesThatAreNotAWholePngLeaveTheTextureAsItWas) {
  const Bytes png = SampleTexture().EncodeToPNG();
  // Drops the 12 bytes of the end chunk and 8 bytes more, so the cut falls inside the chunk before
  // it.
  Bytes cut(png.begin(), png.end() - 20);
  Bytes flipped = png;
  // Counted from the end: 12 bytes of end chunk, 4 of the data chunk's checksum, then this byte.
  // The checksum itself stays, so it no longer matches.
  flipped[png.size() - 17] ^= 0x10;  // the last byte of the compressed pixels
  // Checksums that match, around a compressed stream that does not inflate.
  const Bytes badStream{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
                        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x04, 0x00, 0x00, 0x00, 0x5E, 0x2B, 0xB7,
                        0x01, 0x00, 0x00, 0x00, 0x04, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0xFF, 0xFF, 0x0E, 0x87, 0x3C,
                        0x1F, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // A whole picture with an empty image-data chunk before its pixels.
  Bytes emptyChunk(kGreyAlphaPng.begin(), kGreyAlphaPng.begin() + 33);
  const Bytes noData{0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x35, 0xAF, 0x06, 0x1E};
  // The 33 bytes copied so far are the 8-byte signature and the 25-byte header chunk, so the empty
  // chunk lands directly before the pixels.
  emptyChunk.insert(emptyChunk.end(), noData.begin(), noData.end());
  emptyChunk.insert(emptyChunk.end(), kGreyAlphaPng.begin() + 33, kGreyAlphaPng.end());
  // One pixel over the limit in width only. The encoder still writes it, so it is the loading side
  // that must refuse it.
  Texture2D tooWide(PngCodec::kMaxSide + 1, 1);
  const std::string text = "plain text, no picture";
  const struct {
    const char* what;
    Bytes bytes;
    const char* reason;
  } cases[] = {
      {"no bytes", {}, "not a PNG"},
      {"text", Bytes(text.begin(), text.end()), "not a PNG"},
      {"the signature alone", Bytes(png.begin(), png.begin() + 8), "cut short"},
      {"cut short", cut, "cut short"},
      {"one bit changed", flipped, "checksum"},
      {"a stream that does not inflate", badStream, "damaged PNG"},
      {"wider than any stored picture may be", tooWide.EncodeToPNG(), "larger than 8192"},
      {"an empty image-data chunk", emptyChunk, "an image-data chunk is empty"},
  };
  for (const auto& c : cases) {
    // Each case gets its own texture and log, so exactly one line is expected, and the ASSERT on
    // the count makes reading the first line below valid.
    Texture2D texture = SampleTexture();
    LogCapture log;
    EXPECT_FALSE(texture.LoadImage(c.bytes)) << c.what;
    ExpectSamePicture(texture, SampleTexture());
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains("error: Texture2D: the image was not loaded and the texture is unchanged")) << c.what;
    EXPECT_TRUE(log.Contains(c.reason)) << c.what << ": " << log.Lines()[0];
  }
}

TEST(PngCodecTest, ChecksumIsTheOnePngChunksCarry) {
  const std::string check = "123456789";  // the standard check input of CRC-32
  EXPECT_EQ(PngCodec::Crc32(Bytes(check.begin(), check.end())), 0xCBF43926u);
  // A chunk's checksum covers its type and data but not its length. The end chunk has no data, so
  // these four letters are the whole input.
  EXPECT_EQ(PngCodec::Crc32(Bytes{'I', 'E', 'N', 'D'}), 0xAE426082u);  // every PNG's last four bytes
}

// RGB pixels make a PNG that decodes to the same colours, opaque; pixels of the other layout are refused.
TEST(PngCodecTest, EncodesRgbPixelsAsAnOpaquePicture) {
  const Bytes rgb{255, 0, 0, 0, 128, 255, 10, 20, 30, 0, 0, 0, 1, 2, 3, 200, 100, 50};
  const Bytes png = PngCodec::Encode(3, 2, rgb, nullptr, PngCodec::Channels::Rgb);
  const std::optional<PngCodec::Image> image = PngCodec::Decode(png);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 3);
  ASSERT_EQ(image->height, 2);
  for (size_t pixel = 0; pixel < 6; ++pixel) {
    SCOPED_TRACE(pixel);
    // Source pixels are 3 bytes apart and decoded ones 4: pixel 2 compares rgb bytes 6 to 8 with
    // rgba bytes 8 to 10, and byte 11 must be 255.
    EXPECT_EQ(Bytes(image->rgba.begin() + 4 * pixel, image->rgba.begin() + 4 * pixel + 3),
              Bytes(rgb.begin() + 3 * pixel, rgb.begin() + 3 * pixel + 3));
    EXPECT_EQ(image->rgba[4 * pixel + 3], 255);
  }
  // Each count fits the other layout: 3 x 2 pixels take 24 bytes as RGBA and 18 as RGB. Encode
  // must go by the layout it is told and not by the count.
  const struct {
    size_t bytes;
    PngCodec::Channels channels;
  } mismatched[] = {{18, PngCodec::Channels::Rgba}, {24, PngCodec::Channels::Rgb}};
  for (const auto& c : mismatched) {
    SCOPED_TRACE(c.bytes);
    std::string error;
    EXPECT_TRUE(PngCodec::Encode(3, 2, Bytes(c.bytes, 7), &error, c.channels).empty());
    EXPECT_NE(error.find("do not match the size 3 x 2"), std::string::npos) << error;
  }
}

TEST(PngCodecTest, AFileThatCannotBeOpenedOrIsNoPngSaysWhy) {
  TempFolder folder;
  std::string error;
  EXPECT_FALSE(PngCodec::DecodeFile(folder.Path() / "none.png", &error).has_value());
  EXPECT_EQ(error, "cannot be opened");
  std::ofstream(folder.Path() / "text.png") << "not a picture";
  EXPECT_FALSE(PngCodec::DecodeFile(folder.Path() / "text.png", &error).has_value());
  EXPECT_EQ(error, "not a PNG (no PNG signature)");
  // With no layout given, the pixels are RGBA, so one pixel takes four bytes.
  const Bytes png = PngCodec::Encode(1, 1, Bytes{9, 8, 7, 6});
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before DecodeFile opens it. Binary mode keeps line-end bytes from being translated on
  // platforms that do so.
  std::ofstream(folder.Path() / "dot.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const std::optional<PngCodec::Image> dot = PngCodec::DecodeFile(folder.Path() / "dot.png", &error);
  ASSERT_TRUE(dot.has_value());
  EXPECT_EQ(dot->rgba, (Bytes{9, 8, 7, 6}));
}

TEST(Texture2DTest, APictureOfNoPixelsHasNoPng) {
  LogCapture log;
  // A zero side is a valid texture, unlike the negative one in the next test; only encoding it
  // fails, with an empty result and a logged error.
  EXPECT_TRUE(Texture2D(0, 3).EncodeToPNG().empty());
  EXPECT_TRUE(log.Contains("error: Texture2D: cannot encode the texture as PNG"));
}

TEST(Texture2DTest, RefusesANegativeSizeAndPixelsOutsideIt) {
  EXPECT_THROW(Texture2D(-1, 2), std::invalid_argument);
  Texture2D texture(2, 2);
  EXPECT_EQ(texture.GetPixel(1, 1), Color32(0, 0, 0, 0));
  // Valid coordinates run from 0 to the size minus 1, so x = 2 is the first one outside.
  EXPECT_THROW(texture.GetPixel(2, 0), std::out_of_range);
  EXPECT_THROW(texture.SetPixel(0, -1, {}), std::out_of_range);
}

}  // namespace
}  // namespace engine
