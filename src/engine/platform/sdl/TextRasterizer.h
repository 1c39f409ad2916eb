#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/TextStyle.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for its font

namespace engine::sdl {

// Rasterises label text with SDL_ttf. The text arrives already shaped and in visual order, so it is
// laid out strictly left to right: HarfBuzz inside SDL_ttf is held to left-to-right, common script.
// Characters the Persian face lacks are drawn from a general fallback face on the same baseline.
class TextRasterizer {
 public:
  struct FontFiles {
    std::optional<std::filesystem::path> regular, bold, fallbackRegular, fallbackBold;
  };

  // Finds the fonts (see FontLocator); the fallback faces only once a text needs them.
  TextRasterizer();
  explicit TextRasterizer(FontFiles files);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // White glyphs with coverage in alpha; width is the widest line, height the lines' total.
  // Empty (0 × 0) for blank text or when no font can be opened.
  PixelImage Rasterize(std::u16string_view text, const TextStyle& style);

  // Distance between the tops of two lines at this size; 0 without a font.
  int32_t LineHeight(int32_t pixelSize, bool bold);

 private:
  struct Run {
    _TTF_Font* font;
    std::string utf8;
  };
  struct Faces {
    _TTF_Font* primary = nullptr;
    _TTF_Font* fallback = nullptr;  // opened on the first character the primary face lacks
    bool fallbackOpened = false;
    int32_t pixelSize = 0;
    bool bold = false;
  };

  Faces FacesFor(int32_t pixelSize, bool bold);
  _TTF_Font* FallbackFace(Faces& faces);
  const std::optional<std::filesystem::path>& FallbackFile(bool bold);
  // A Persian face is refused, and named in the log, when it cannot draw the game's letters.
  _TTF_Font* Open(const std::optional<std::filesystem::path>& file, int32_t pixelSize, bool persian);
  std::vector<Run> SplitIntoRuns(std::u32string_view line, Faces& faces);
  int32_t Measure(const std::vector<Run>& runs) const;
  int32_t MeasureLine(std::u32string_view line, Faces& faces);
  std::vector<std::u32string> BreakIntoRows(std::u16string_view text, const TextStyle& style, Faces& faces);
  void DrawRow(PixelImage& image, const std::vector<Run>& runs, int32_t x, int32_t top, const Faces& faces) const;

  FontFiles files_;
  bool fallbackUnknown_ = false;  // the fallback faces are still to be looked up
  bool ttfReady_ = false;
  bool reportedMissingFont_ = false;
  std::map<std::tuple<std::filesystem::path, int32_t>, _TTF_Font*> openFonts_;
  std::set<std::filesystem::path> refusedFonts_;
};

}  // namespace engine::sdl
