#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::sdl {

// Finds font files through fontconfig. The Persian face must carry the presentation forms that the
// letter shaper produces, since labels draw them as they are.
class FontLocator {
 public:
  // The game's own font (assets/Fonts: Vazirmatn's variant that draws the ASCII digits as Persian
  // ones, so numbers kept as decimal text still read as Persian), else Noto Sans Arabic (a warning),
  // else Vazirmatn as installed, else any installed font with the presentation forms (logged as an
  // error, as is finding none at all).
  static std::optional<std::filesystem::path> FindPersianFont();

  // Where the game's own font should be, and that file if it is there with the presentation forms
  // (an unreadable file is logged).
  static std::filesystem::path ShippedFontFile(bool bold);
  static std::optional<std::filesystem::path> FindShippedPersianFont(bool bold);

  // The face of the game's font, else of the first preferred family that is installed; no fallback,
  // no log.
  static std::optional<std::filesystem::path> FindPreferredPersianFont(bool bold);

  // A general sans-serif face for the characters the Persian face lacks (Latin letters, symbols).
  static std::optional<std::filesystem::path> FindFallbackFont(bool bold);

  // The file of an installed family with the presentation forms, if there is one.
  static std::optional<std::filesystem::path> FindFamilyWithPersianForms(std::string_view family, bool bold);
};

}  // namespace engine::sdl
