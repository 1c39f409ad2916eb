/*
 * Checks TextRasterizer by the pixels it produces: a string already in visual order goes in, a
 * PixelImage comes out, and the tests measure where its ink lies or compare it with another
 * picture. Expected sizes come from LineHeight and from other rasterized strings, so no glyph
 * measures are written down here. The font tests choose the faces through FontFiles, whose first
 * two entries are the main face and whose last two are its fallback.
 */
#include "engine/platform/sdl/TextRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/sdl/FontLocator.h"
#include "support/SdlTestSupport.h"
#include "support/TempFolder.h"

namespace engine::sdl {
namespace {

using testing::InkClusters;
using testing::InkOfRows;

// Presentation forms in visual order: alef isolated (one thin stroke) and meem isolated.
const std::u16string kAlef = u"\uFE8D";
const std::u16string kMeems = u"\uFEE1\uFEE1\uFEE1";

// The smallest part of the picture that holds every drawn pixel.
PixelImage CropToInk(const PixelImage& image) {
  // Starts with an inside-out box, which the first drawn pixel turns into a real one. If right is
  // still -1 after the scan, nothing was drawn and the result is an empty picture. Both edges are
  // inclusive, hence the + 1: ink in columns 3 to 7 gives a width of 5.
  int32_t left = image.width, top = image.height, right = -1, bottom = -1;
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x)
      if (PixelImage::Alpha(image.At(x, y)) > 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  PixelImage cropped(right - left + 1, bottom - top + 1);
  for (int32_t y = 0; y < cropped.height; ++y)
    for (int32_t x = 0; x < cropped.width; ++x) cropped.At(x, y) = image.At(left + x, top + y);
  return cropped;
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  static TextStyle Style(int32_t size, TextAlign align = TextAlign::Left, int32_t wrap = 0) {
    TextStyle style;
    style.pixelSize = size;
    style.align = align;
    style.wrapWidth = wrap;
    return style;
  }

  // The text comes out exactly as the fallback face alone draws it, moved only to the Persian
  // face's baseline.
  static void ExpectDrawnByTheFallbackFace(TextRasterizer& rasterizer, std::u16string_view text) {
    // Puts the fallback face into the main entries of a second rasterizer and leaves its fallback
    // entries empty, so no other given face can take part. Both pictures are cropped because the
    // faces may differ in line height and baseline, which moves the ink but does not change it.
    // The ASSERT lines leave this helper alone; the calling test goes on.
    auto fallback = FontLocator::FindFallbackFont(false);
    ASSERT_TRUE(fallback.has_value());
    TextRasterizer fallbackOnly(TextRasterizer::FontFiles{fallback, fallback, std::nullopt, std::nullopt});
    PixelImage drawn = CropToInk(rasterizer.Rasterize(text, Style(40)));
    PixelImage expected = CropToInk(fallbackOnly.Rasterize(text, Style(40)));
    // Two empty pictures would compare equal, so the expected one must hold ink.
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_EQ(drawn.width, expected.width);
    EXPECT_EQ(drawn.height, expected.height);
    EXPECT_EQ(drawn.argb, expected.argb);
  }

  // Made without font files, so it finds its faces itself. Each test gets a new one, with nothing
  // loaded by another test.
  TextRasterizer rasterizer_;
};

TEST_F(TextRasterizerTest, BlankInputGivesNoPicture) {
  EXPECT_TRUE(rasterizer_.Rasterize(u"", Style(40)).IsEmpty());
  EXPECT_TRUE(rasterizer_.Rasterize(kAlef, Style(0)).IsEmpty());
}

TEST_F(TextRasterizerTest, DrawsWhiteGlyphsWithCoverageInAlpha) {
  PixelImage image = rasterizer_.Rasterize(kMeems, Style(48));
  ASSERT_FALSE(image.IsEmpty());
  // The height is that of the whole line, not of the ink, so one-line pictures of the same size
  // and face are equally high.
  EXPECT_EQ(image.height, rasterizer_.LineHeight(48, false));
  bool opaque = false;
  for (uint32_t pixel : image.argb) {
    // Undrawn pixels are left out, as their colour shows nowhere.
    if (PixelImage::Alpha(pixel) == 0) continue;
    EXPECT_EQ(pixel & 0x00FFFFFFu, 0x00FFFFFFu);
    opaque = opaque || PixelImage::Alpha(pixel) == 255;
  }
  EXPECT_TRUE(opaque);
}

// The text is already in visual order: the first unit must be drawn leftmost, never reordered.
TEST_F(TextRasterizerTest, KeepsVisualOrderLeftToRight) {
  const int32_t alefInk = InkClusters(rasterizer_.Rasterize(kAlef, Style(64))).front().Width();
  const int32_t meemInk = InkOfRows(rasterizer_.Rasterize(kMeems, Style(64)), 0, 1000).Width();
  // A precondition: the widths tell which glyph stands on the left only if the alef is clearly
  // thinner than the meems.
  ASSERT_LT(alefInk * 3, meemInk);

  // The spaces keep the alef's ink apart from the meems, which may count as one cluster or
  // several.
  auto clusters = InkClusters(rasterizer_.Rasterize(kAlef + u"      " + kMeems, Style(64)));
  ASSERT_GE(clusters.size(), 2u);
  EXPECT_EQ(clusters.front().Width(), alefInk);
  EXPECT_GT(clusters.back().Width(), alefInk * 2);
}

TEST_F(TextRasterizerTest, LineBreaksStackLinesAndAlignmentPlacesTheShortOne) {
  const std::u16string text = kAlef + u"\n" + kMeems + kMeems;
  const int32_t line = rasterizer_.LineHeight(40, false);
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    PixelImage image = rasterizer_.Rasterize(text, Style(40, align));
    ASSERT_EQ(image.height, 2 * line);
    // Rows 0 to line - 1 hold the alef and the rows below hold the six meems. The 8 pixels allowed
    // in the checks leave room for the blank margin that glyphs have at their sides.
    auto shortLine = InkOfRows(image, 0, line);
    auto longLine = InkOfRows(image, line, 2 * line);
    ASSERT_FALSE(shortLine.Empty());
    const int32_t middle = (shortLine.left + shortLine.right) / 2;
    if (align == TextAlign::Left) {
      EXPECT_LT(shortLine.left, longLine.left + 8);
    } else if (align == TextAlign::Center) {
      EXPECT_NEAR(middle, image.width / 2, 8);
    } else {
      EXPECT_GT(shortLine.right, longLine.right - 8);
    }
  }
}

TEST_F(TextRasterizerTest, LineSpacingScalesTheDistanceBetweenLines) {
  TextStyle spaced = Style(40);
  spaced.lineSpacing = 2;
  const int32_t line = rasterizer_.LineHeight(40, false);
  // The last line keeps its own height; only the distance between lines grows.
  EXPECT_EQ(rasterizer_.Rasterize(kAlef + u"\n" + kAlef, spaced).height, 3 * line);
}

TEST_F(TextRasterizerTest, WrapsRightToLeftTextSoTheFirstRowHoldsTheWordsReadFirst) {
  // Visual order: a long word on the left, a single alef on the right, where reading starts.
  const std::u16string text = kMeems + kMeems + u" " + kAlef;
  // The wrap width is exactly that of the six meems, so the space and the alef no longer fit
  // beside them and the text must break.
  const int32_t wide = rasterizer_.Rasterize(kMeems + kMeems, Style(40)).width;
  PixelImage image = rasterizer_.Rasterize(text, Style(40, TextAlign::Left, wide));
  const int32_t line = rasterizer_.LineHeight(40, false);
  ASSERT_EQ(image.height, 2 * line);
  // The narrow alef must be on the first row. Wrapping from the left would put the meems there and
  // turn the comparison round.
  EXPECT_LT(InkOfRows(image, 0, line).Width(), InkOfRows(image, line, 2 * line).Width());
}

TEST_F(TextRasterizerTest, WrapsLatinTextFromTheLeft) {
  const int32_t wrap = rasterizer_.Rasterize(u"WWWWWW", Style(40)).width;
  // The mirror case: reading starts at the left, so the narrow i fills the first row and the wide
  // word moves to the second.
  PixelImage image = rasterizer_.Rasterize(u"i WWWWWW", Style(40, TextAlign::Left, wrap));
  const int32_t line = rasterizer_.LineHeight(40, false);
  ASSERT_EQ(image.height, 2 * line);
  EXPECT_LE(image.width, wrap);
  EXPECT_LT(InkOfRows(image, 0, line).Width(), InkOfRows(image, line, 2 * line).Width());
}

TEST_F(TextRasterizerTest, DrawsCharactersThePersianFaceLacksFromTheFallbackFace) {
  auto fallback = FontLocator::FindFallbackFont(false);
  ASSERT_TRUE(fallback.has_value());
  auto noto = FontLocator::FindFamilyWithPersianForms("Noto Sans Arabic", false);
  ASSERT_TRUE(noto.has_value());
  TextRasterizer notoFirst(TextRasterizer::FontFiles{noto, noto, fallback, fallback});
  // Noto Sans Arabic has no Latin letters.
  ExpectDrawnByTheFallbackFace(notoFirst, u"Ax");
}

// The fallback faces are looked up only once a text needs them; then they draw as if given.
TEST_F(TextRasterizerTest, FindsTheFallbackFaceWhenATextFirstNeedsIt) {
  // Text the main face can draw comes first, so the fallback is needed only after the rasterizer
  // has already been in use.
  EXPECT_FALSE(rasterizer_.Rasterize(kMeems, Style(40)).IsEmpty());
  // The game's font has no Greek letters.
  ExpectDrawnByTheFallbackFace(rasterizer_, u"\u03A9");
}

TEST_F(TextRasterizerTest, WithoutAnyFontTextStaysBlankAndIsLoggedOnce) {
  LogCapture log;
  TextRasterizer none(TextRasterizer::FontFiles{});
  EXPECT_TRUE(none.Rasterize(kAlef, Style(40)).IsEmpty());
  // A second size tries again without a font, yet must not add a second log line.
  EXPECT_TRUE(none.Rasterize(kAlef, Style(30)).IsEmpty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no font"));
}

TEST_F(TextRasterizerTest, ADamagedFontIsRefusedOnceAndTheFallbackDraws) {
  auto fallback = FontLocator::FindFamilyWithPersianForms("Noto Sans Arabic", false);
  ASSERT_TRUE(fallback.has_value());
  TempFolder folder;
  const std::filesystem::path whole = FontLocator::ShippedFontFile(false);
  const auto size = std::filesystem::file_size(whole);
  // from and to are fractions of the file's size. For a file of 100000 bytes, 0.3 to 1 keeps the
  // first 30000 bytes, and 0.1 to 0.6 writes 50000 zeros from byte 10000 on.
  const struct {
    const char* what;
    double from, to;  // the part of the file lost: cut off, or zeroed when it ends before the end
    const char* logged;
  } cases[] = {
      {"cut to 30 %", 0.3, 1, "is cut short"},
      {"cut to 60 %", 0.6, 1, "is cut short"},
      {"cut to 90 %, its outlines whole", 0.9, 1, "is cut short"},
      {"its glyph outlines zeroed", 0.1, 0.6, "it cannot draw the game's letters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path damaged = folder.Path() / (std::string(c.what) + ".ttf");
    std::filesystem::copy_file(whole, damaged);
    const auto from = static_cast<std::uintmax_t>(c.from * static_cast<double>(size));
    if (c.to == 1) {
      std::filesystem::resize_file(damaged, from);
    } else {
      // Opening with both in and out keeps the content. The file stays at its full length, so this
      // case is found by its missing glyphs and not by its size, and expects another message.
      std::fstream file(damaged, std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(static_cast<std::streamoff>(from));
      file << std::string(static_cast<size_t>((c.to - c.from) * static_cast<double>(size)), '\0');
    }
    LogCapture log;
    // The damaged file fills both main entries, and two sizes are drawn from it below, yet it may
    // be logged just once.
    TextRasterizer rasterizer(TextRasterizer::FontFiles{damaged, damaged, fallback, fallback});
    EXPECT_FALSE(rasterizer.Rasterize(kMeems, Style(40)).IsEmpty()) << "the fallback face draws the text";
    EXPECT_FALSE(rasterizer.Rasterize(kAlef, Style(30)).IsEmpty());
    ASSERT_EQ(log.Lines().size(), 1u) << "one line for the file, at whatever size";
    EXPECT_TRUE(log.Contains(damaged.string())) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("the fallback font is used")) << log.Lines()[0];
  }
}

// Coin counts, prices and progress are decimal text: the game's font must draw them as Persian digits.
TEST(ShippedFontTest, DrawsEachAsciiDigitAsTheMatchingPersianDigit) {
  for (bool bold : {false, true}) {
    auto file = FontLocator::FindShippedPersianFont(bold);
    ASSERT_TRUE(file.has_value());
    // Without fallback faces given, the digits must come from the shipped font itself.
    TextRasterizer rasterizer(TextRasterizer::FontFiles{file, file, std::nullopt, std::nullopt});
    TextStyle style;
    style.pixelSize = 40;
    std::vector<std::vector<uint32_t>> persianDigits;
    for (char16_t digit = 0; digit < 10; ++digit) {
      SCOPED_TRACE(::testing::Message() << "digit " << static_cast<int>(digit) << (bold ? " bold" : ""));
      PixelImage ascii = rasterizer.Rasterize(std::u16string(1, static_cast<char16_t>(u'0' + digit)), style);
      // U+06F0 is the Persian zero and the other digits follow in order, so 7 is compared with
      // U+06F7.
      PixelImage persian = rasterizer.Rasterize(std::u16string(1, static_cast<char16_t>(u'\u06F0' + digit)), style);
      ASSERT_FALSE(persian.IsEmpty());
      EXPECT_EQ(ascii.width, persian.width);
      EXPECT_EQ(ascii.height, persian.height);
      EXPECT_TRUE(ascii.argb == persian.argb);
      persianDigits.push_back(CropToInk(persian).argb);
    }
    // Ten distinct shapes: the comparison above cannot pass on a face that draws all digits alike.
    std::sort(persianDigits.begin(), persianDigits.end());
    // Sorting brings equal pictures side by side, where std::unique finds them; it returns the end
    // only if no two are alike.
    EXPECT_EQ(std::unique(persianDigits.begin(), persianDigits.end()), persianDigits.end());
  }
}

}  // namespace
}  // namespace engine::sdl
