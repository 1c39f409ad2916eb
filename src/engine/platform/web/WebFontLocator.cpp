// FontLocator in the browser: there is no fontconfig, and nothing is installed. The game's own font
// (Vazirmatn, with the packed assets) is the only one: it covers the Persian and the Latin text the
// game draws, so the page packs no fallback font and saves the player that download.
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/sdl/FontLocator.h"

namespace engine::sdl {
namespace {

std::optional<std::filesystem::path> Existing(std::filesystem::path file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) return file;
  return std::nullopt;
}

}  // namespace

std::filesystem::path FontLocator::ShippedFontFile(bool bold) {
  return Paths::AssetsDir() / "Fonts" / (bold ? "Vazirmatn-FD-Bold.ttf" : "Vazirmatn-FD-Regular.ttf");
}

std::optional<std::filesystem::path> FontLocator::FindShippedPersianFont(bool bold) {
  return Existing(ShippedFontFile(bold));
}

std::optional<std::filesystem::path> FontLocator::FindFamilyWithPersianForms(std::string_view, bool) {
  return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::FindPreferredPersianFont(bool bold) {
  return FindShippedPersianFont(bold);
}

std::optional<std::filesystem::path> FontLocator::FindPersianFont() {
  if (auto file = FindShippedPersianFont(false)) return file;
  Log::Error("the page was packed without the game's font " + ShippedFontFile(false).string() +
             "; Persian text will not be readable");
  return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::FindFallbackFont(bool) { return std::nullopt; }

}  // namespace engine::sdl
