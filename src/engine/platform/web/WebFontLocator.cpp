// FontLocator in the browser: there is no fontconfig, so the page packs its fonts (scripts/web.sh
// picks them from Debian's fonts-noto-core) into /fonts, and they are opened by name.
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/sdl/FontLocator.h"

namespace engine::sdl {
namespace {

const std::filesystem::path kFontFolder = "/fonts";
constexpr std::string_view kPersianFamily = "Noto Sans Arabic";

std::optional<std::filesystem::path> Packed(const char* name) {
  std::filesystem::path file = kFontFolder / name;
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) return file;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> FontLocator::FindFamilyWithPersianForms(std::string_view family, bool bold) {
  if (family != kPersianFamily) return std::nullopt;
  return Packed(bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf");
}

std::optional<std::filesystem::path> FontLocator::FindPreferredPersianFont(bool bold) {
  return FindFamilyWithPersianForms(kPersianFamily, bold);
}

std::optional<std::filesystem::path> FontLocator::FindPersianFont() {
  if (auto file = FindPreferredPersianFont(false)) return file;
  Log::Error("the page was packed without NotoSansArabic-Regular.ttf in /fonts; Persian text will not be readable");
  return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::FindFallbackFont(bool bold) {
  return Packed(bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf");
}

}  // namespace engine::sdl
