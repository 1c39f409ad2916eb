#include "engine/platform/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace engine::sdl {
namespace {

// scripts/install-deps.sh installs fonts-noto-core, which carries Noto Sans Arabic.
TEST(FontLocatorTest, FindsNotoSansArabicWithThePresentationForms) {
  LogCapture log;
  auto file = FontLocator::FindPersianFont();
  ASSERT_TRUE(file.has_value());
  EXPECT_NE(file->filename().string().find("NotoSansArabic"), std::string::npos) << *file;
  EXPECT_TRUE(log.Lines().empty());
  auto bold = FontLocator::FindPreferredPersianFont(true);
  ASSERT_TRUE(bold.has_value());
  EXPECT_NE(bold->filename().string().find("Bold"), std::string::npos) << *bold;
}

TEST(FontLocatorTest, RefusesFamiliesThatAreMissingOrLackTheForms) {
  EXPECT_FALSE(FontLocator::FindFamilyWithPersianForms("No Such Family Anywhere", false).has_value());
  // Noto Sans itself has no Arabic letters.
  EXPECT_FALSE(FontLocator::FindFamilyWithPersianForms("Noto Sans", false).has_value());
}

TEST(FontLocatorTest, FindsAFallbackFace) {
  auto file = FontLocator::FindFallbackFont(false);
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(std::filesystem::exists(*file)) << *file;
}

}  // namespace
}  // namespace engine::sdl
