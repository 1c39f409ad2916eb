#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::sdl {

// Finds font files through fontconfig. The Persian face must carry the presentation forms that the
// letter shaper produces, since labels draw them as they are.
class FontLocator {
 public:
  // Noto Sans Arabic, else Vazirmatn, else any installed font with the presentation forms (logged as
  // an error, as is finding none at all).
  static std::optional<std::filesystem::path> FindPersianFont();

  // The bold face of the first preferred family that is installed; no fallback, no log.
  static std::optional<std::filesystem::path> FindPreferredPersianFont(bool bold);

  // A general sans-serif face for the characters the Persian face lacks (Latin letters, symbols).
  static std::optional<std::filesystem::path> FindFallbackFont(bool bold);

  // The file of an installed family with the presentation forms, if there is one.
  static std::optional<std::filesystem::path> FindFamilyWithPersianForms(std::string_view family, bool bold);
};

}  // namespace engine::sdl
