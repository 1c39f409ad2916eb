// FontLocator in the browser: there is no fontconfig. The game's own font comes with the packed
// assets; the page also packs Noto (scripts/web.sh picks it from Debian's fonts-noto-core) into
// /fonts as the fallback, and the files are opened by name.
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/sdl/FontLocator.h"

namespace engine::sdl {
namespace {

const std::filesystem::path kFontFolder = "/fonts";
constexpr std::string_view kPersianFamily = "Noto Sans Arabic";

std::optional<std::filesystem::path> Existing(std::filesystem::path file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) return file;
  return std::nullopt;
}

std::optional<std::filesystem::path> Packed(const char* name) { return Existing(kFontFolder / name); }

}  // namespace

std::filesystem::path FontLocator::ShippedFontFile(bool bold) {
  return Paths::AssetsDir() / "Fonts" / (bold ? "Vazirmatn-FD-Bold.ttf" : "Vazirmatn-FD-Regular.ttf");
}

std::optional<std::filesystem::path> FontLocator::FindShippedPersianFont(bool bold) {
  return Existing(ShippedFontFile(bold));
}

std::optional<std::filesystem::path> FontLocator::FindFamilyWithPersianForms(std::string_view family, bool bold) {
  if (family != kPersianFamily) return std::nullopt;
  return Packed(bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf");
}

std::optional<std::filesystem::path> FontLocator::FindPreferredPersianFont(bool bold) {
  if (auto file = FindShippedPersianFont(bold)) return file;
  return FindFamilyWithPersianForms(kPersianFamily, bold);
}

std::optional<std::filesystem::path> FontLocator::FindPersianFont() {
  if (auto file = FindShippedPersianFont(false)) return file;
  if (auto file = FindFamilyWithPersianForms(kPersianFamily, false)) {
    Log::Warning("the page was packed without the game's font: text uses " + file->string() +
                 ", whose digits are Latin");
    return file;
  }
  Log::Error(
      "the page was packed without the game's font or NotoSansArabic-Regular.ttf in /fonts; Persian text will not be readable");
  return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::FindFallbackFont(bool bold) {
  return Packed(bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf");
}

}  // namespace engine::sdl
