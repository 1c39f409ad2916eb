/*
 * Checks which font file is chosen for Persian text and what gets logged on the way: the game's
 * own font first, then a system family, with a separate lookup for a fallback face. Tests that
 * need the game's font gone or replaced first point the assets folder to a place under Folder(),
 * because the shipped font's path follows it. Their LogCapture starts after that setup, so it
 * holds just the lines of the lookup under test.
 */
#include "engine/platform/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "support/FreshProcessTest.h"

namespace engine::sdl {
namespace {

class FontLocatorTest : public FreshProcessTest {};

TEST_F(FontLocatorTest, PrefersTheGamesOwnFont) {
  LogCapture log;
  auto file = FontLocator::FindPersianFont();
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, FontLocator::ShippedFontFile(false));
  EXPECT_EQ(file->filename(), "Vazirmatn-FD-Regular.ttf");
  EXPECT_TRUE(log.Lines().empty());
  auto bold = FontLocator::FindPreferredPersianFont(true);
  ASSERT_TRUE(bold.has_value());
  EXPECT_EQ(bold->filename(), "Vazirmatn-FD-Bold.ttf");
}

// scripts/install-deps.sh installs fonts-noto-core, which carries Noto Sans Arabic.
TEST_F(FontLocatorTest, FallsBackToNotoSansArabicWithoutTheGamesFont) {
  Paths::SetAssetsDir(Folder() / "no-such-assets");
  LogCapture log;
  auto file = FontLocator::FindPersianFont();
  ASSERT_TRUE(file.has_value());
  EXPECT_NE(file->filename().string().find("NotoSansArabic"), std::string::npos) << *file;
  // ASSERT rather than EXPECT, because the next line reads Lines()[0], which an empty log does not
  // have.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("the game's font is missing"), std::string::npos) << log.Lines()[0];
}

TEST_F(FontLocatorTest, RefusesAGameFontWithoutThePersianForms) {
  // Noto Sans has no Arabic letters: copied in place of the game's font, it is refused and logged.
  auto latin = FontLocator::FindFallbackFont(false);
  ASSERT_TRUE(latin.has_value());
  const auto assets = Folder() / "latin-font-assets";
  std::filesystem::create_directories(assets / "Fonts");
  // The assets folder has to change before ShippedFontFile gives the copy's target, or the copy
  // would overwrite the real game font.
  Paths::SetAssetsDir(assets);
  std::filesystem::copy_file(*latin, FontLocator::ShippedFontFile(false),
                             std::filesystem::copy_options::overwrite_existing);
  LogCapture log;
  EXPECT_FALSE(FontLocator::FindShippedPersianFont(false).has_value());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("lacks the Persian letter forms"), std::string::npos) << log.Lines()[0];
}

// A missing family and one without the letters both give an empty result, so a caller cannot tell
// them apart by it.
TEST_F(FontLocatorTest, RefusesFamiliesThatAreMissingOrLackTheForms) {
  EXPECT_FALSE(FontLocator::FindFamilyWithPersianForms("No Such Family Anywhere", false).has_value());
  // Noto Sans itself has no Arabic letters.
  EXPECT_FALSE(FontLocator::FindFamilyWithPersianForms("Noto Sans", false).has_value());
}

TEST_F(FontLocatorTest, FindsAFallbackFace) {
  auto file = FontLocator::FindFallbackFont(false);
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(std::filesystem::exists(*file)) << *file;
}

}  // namespace
}  // namespace engine::sdl
