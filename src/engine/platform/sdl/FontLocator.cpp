/*
 * Finds the path of a font file that can draw the text, trying the game's own file first and
 * asking fontconfig only when that fails. The shipped file is tested by opening it with SDL_ttf,
 * an installed face by the character set in its fontconfig pattern, and both tests look for the
 * same sample of letter forms. Fontconfig queries go through BestMatch, which starts the library
 * on first use. An empty result means no usable file; the wider searches also log what they
 * settled for.
 */
#include "engine/platform/sdl/FontLocator.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Paths.h"

namespace engine::sdl {
namespace {

// Tried in this order, and the first family that passes both the name and the letter form tests
// wins.
constexpr std::string_view kPreferredFamilies[] = {"Noto Sans Arabic", "Vazirmatn"};

// A sample of what the shaper emits: isolated alef, farsi yeh forms (presentation forms A), beh
// forms and the lam-alef ligature (presentation forms B).
constexpr FcChar32 kRequiredForms[] = {0xFE8D, 0xFBFC, 0xFBFF, 0xFE91, 0xFEFB, 0xFB58};

// Patterns from FcPatternCreate and FcFontMatch belong to the caller, so both are held through
// this deleter.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The face's own character map, read by the font renderer: a file at a known place needs no
// fontconfig, whose start (its configuration and the cache of every installed font) costs more
// than the rest of the window's start.
bool HasPersianForms(const std::filesystem::path& file) {
  // SDL_ttf counts its starts, so this one and the TTF_Quit below balance out and leave the
  // library running for other users that have started it.
  if (TTF_Init() != 0) return false;
  TTF_Font* font = TTF_OpenFont(file.c_str(), 16);
  bool has = font != nullptr;
  // The && stops at the first failure, which also keeps a null font from reaching the glyph query.
  for (FcChar32 c : kRequiredForms) has = has && TTF_GlyphIsProvided32(font, c);
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return has;
}

bool HasPersianForms(const FcPattern* font) {
  FcCharSet* charset = nullptr;
  // The character set stays owned by the pattern, so it is not destroyed here.
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  for (FcChar32 c : kRequiredForms)
    if (!FcCharSetHasChar(charset, c)) return false;
  return true;
}

std::optional<std::filesystem::path> FileOf(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  // The string lives inside the pattern; the path copies it and so may outlive the match.
  return std::filesystem::path(reinterpret_cast<const char*>(file));
}

bool FamilyIs(const FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  // One face can list several family names, for instance in different languages, so the index runs
  // until fontconfig has no more.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(std::string(family).c_str())) == 0) return true;
  return false;
}

// fontconfig's configuration lives until the program ends; releasing it then keeps leak checks quiet.
bool StartFontconfig() {
  // Runs once, on the first query; a failed start is remembered too and not tried again.
  static const bool started = [] {
    if (!FcInit()) return false;
    std::atexit([] { FcFini(); });
    return true;
  }();
  return started;
}

// fontconfig always answers with its best match; the caller checks that it is what was asked for.
PatternPtr BestMatch(const char* family, const char* language, bool bold) {
  if (!StartFontconfig()) return nullptr;
  PatternPtr pattern(FcPatternCreate());
  if (family) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (language) FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions to have been made on the pattern first; null means the
  // current configuration.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(nullptr, pattern.get(), &result));
}

}  // namespace

std::filesystem::path FontLocator::ShippedFontFile(bool bold) {
  return Paths::AssetsDir() / "Fonts" / (bold ? "Vazirmatn-FD-Bold.ttf" : "Vazirmatn-FD-Regular.ttf");
}

std::optional<std::filesystem::path> FontLocator::FindShippedPersianFont(bool bold) {
  std::filesystem::path file = ShippedFontFile(bold);
  std::error_code error;
  // The error_code form does not throw; a missing file is a quiet empty result, and only a file
  // that is there but fails the test is logged.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  if (!HasPersianForms(file)) {
    Log::Error("the game's font " + file.string() + " is unreadable or lacks the Persian letter forms");
    return std::nullopt;
  }
  return file;
}

std::optional<std::filesystem::path> FontLocator::FindFamilyWithPersianForms(std::string_view family, bool bold) {
  PatternPtr match = BestMatch(std::string(family).c_str(), nullptr, bold);
  // When the family is not installed the match is some other face, hence the name test before the
  // letter forms.
  if (!match || !FamilyIs(match.get(), family) || !HasPersianForms(match.get())) return std::nullopt;
  return FileOf(match.get());
}

std::optional<std::filesystem::path> FontLocator::FindPreferredPersianFont(bool bold) {
  if (auto file = FindShippedPersianFont(bold)) return file;
  for (std::string_view family : kPreferredFamilies)
    if (auto file = FindFamilyWithPersianForms(family, bold)) return file;
  return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::FindPersianFont() {
  if (auto file = FindShippedPersianFont(false)) return file;
  // The shipped file has already failed above, so a hit here is an installed family.
  if (auto file = FindPreferredPersianFont(false)) {
    Log::Warning("the game's font is missing from " + ShippedFontFile(false).parent_path().string() + ": text uses " +
                 file->string() + ", whose digits are Latin");
    return file;
  }

  PatternPtr match = BestMatch(nullptr, "fa", false);
  if (match && HasPersianForms(match.get())) {
    auto file = FileOf(match.get());
    Log::Error(
        "neither the game's font, Noto Sans Arabic (Debian: fonts-noto-core) nor Vazirmatn is installed; Persian text uses " +
        (file ? file->string() : std::string("an unnamed font")));
    return file;
  }
  Log::Error(
      "no installed font has the Persian letter forms: install fonts-noto-core (Noto Sans Arabic) or "
      "Vazirmatn; Persian text will not be readable");
  // Even a face without the letter forms is returned, so callers cannot take a result as proof
  // that it has them.
  return match ? FileOf(match.get()) : std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::FindFallbackFont(bool bold) {
  PatternPtr match = BestMatch("sans-serif", nullptr, bold);
  return match ? FileOf(match.get()) : std::nullopt;
}

}  // namespace engine::sdl
