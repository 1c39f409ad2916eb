/*
 * Draws text into a pixel image with SDL_ttf. Rasterize picks the faces for a size, breaks the
 * text into rows, splits each row into runs of one font, measures them to size the image, and then
 * draws run after run. The text is expected in visual order with its letter forms already chosen,
 * so rows are only cut and joined here, never reordered within. Fonts are opened once per file and
 * size and kept until the destructor, and failures are remembered the same way.
 */
#include "engine/platform/sdl/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/AssetFile.h"
#include "engine/base/Log.h"
#include "engine/core/Utf.h"
#include "engine/platform/sdl/FontLocator.h"

namespace engine::sdl {
namespace {

// Larger text would be a layout fault; it is cropped rather than allowed to exhaust memory.
constexpr int32_t kMaxSide = 8192;

std::u32string ToCodePoints(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // A surrogate pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600. A surrogate without its partner is passed on as it is.
      out.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

// Spaces and invisible format characters stay with the run around them instead of splitting it.
bool BelongsToAnyRun(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x00A0 || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

// Visual-order text whose reading starts at the right: wrapped rows must then be filled from the right.
bool ReadsRightToLeft(std::u32string_view line) {
  // One such letter is enough: a mostly Latin line with a single Persian word is also filled from
  // the right.
  return std::any_of(line.begin(), line.end(), [](char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
  });
}

std::vector<std::u32string_view> SplitAtSpaces(std::u32string_view line) {
  std::vector<std::u32string_view> words;
  size_t start = 0;
  // Runs one step past the end so that the last word is added too. Two spaces in a row give an
  // empty word, which keeps the gap when words are joined again, and an empty line gives one empty
  // word, so the result is never empty.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] != U' ') continue;
    words.push_back(line.substr(start, i - start));
    start = i + 1;
  }
  return words;
}

// Letters of the game's texts in the forms they reach a font in: alef, beh, peh and farsi yeh
// isolated, meem initial, vav final. A font file cut short still opens and claims them, and then
// draws nothing; a font that lacks them leaves them to the fallback face letter by letter.
constexpr char32_t kGameLetters[] = {0xFE8D, 0xFE8F, 0xFB56, 0xFBFC, 0xFEE3, 0xFEEE};

uint32_t BigEndian(const unsigned char* bytes, size_t count) {
  uint32_t value = 0;
  // The bytes 01 02 give 1 * 256 + 2 = 258.
  for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// A font's tables must lie inside its file: FreeType opens a file cut short and then draws only
// some letters, or none. Empty when they do (a collection is left to FreeType).
std::string CutShortTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return "is cut short before its tables";
  if (BigEndian(header.data(), 4) == 0x74746366) return {};  // "ttcf"
  // The table count is the two-byte number at offset 4, and each directory entry takes 16 bytes:
  // the name at 0, the table's offset at 8 and its length at 12.
  std::vector<unsigned char> directory(size_t{16} * BigEndian(header.data() + 4, 2));
  if (!in.read(reinterpret_cast<char*>(directory.data()), static_cast<std::streamsize>(directory.size())))
    return "is cut short inside its table directory";
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  for (size_t at = 0; at < directory.size(); at += 16) {
    // Added in the wider type so that two large 32-bit values cannot wrap round. A table at 1000
    // with length 500 needs a file of at least 1500 bytes.
    const uintmax_t end = uintmax_t{BigEndian(&directory[at + 8], 4)} + BigEndian(&directory[at + 12], 4);
    if (error || end > size)
      return "is cut short: its table \"" +
             std::string(directory.begin() + static_cast<std::ptrdiff_t>(at),
                         directory.begin() + static_cast<std::ptrdiff_t>(at) + 4) +
             "\" ends past the end of the file";
  }
  return {};
}

bool ClaimsLettersItCannotDraw(TTF_Font* font) {
  return std::any_of(std::begin(kGameLetters), std::end(kGameLetters), [font](char32_t letter) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // A letter the font does not offer is no fault. One it offers must have metrics and a box with
    // some width and height.
    return TTF_GlyphIsProvided32(font, letter) &&
           (TTF_GlyphMetrics32(font, letter, &minX, &maxX, &minY, &maxY, &advance) != 0 || maxX <= minX ||
            maxY <= minY);
  });
}

}  // namespace

TextRasterizer::TextRasterizer()
    : TextRasterizer([] {
        FontFiles files;
        files.regular = FontLocator::FindPersianFont();
        files.bold = FontLocator::FindPreferredPersianFont(true);
        return files;
      }()) {
  // Looked up only when a text needs a character the Persian face lacks: asking fontconfig costs
  // more than the rest of the window's start, and the game's own font draws nearly every text.
  fallbackUnknown_ = true;
}

TextRasterizer::TextRasterizer(FontFiles files) : files_(std::move(files)) {
  // Without a bold file, bold text is drawn with the regular one.
  if (!files_.bold) files_.bold = files_.regular;
  // SDL_ttf counts its starts, so the destructor quits only if this one succeeded.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
  // Fonts must be closed before TTF_Quit. Null entries are the remembered failures.
  for (auto& [key, font] : openFonts_)
    if (font) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRasterizer::Open(const std::optional<std::filesystem::path>& file, int32_t pixelSize, bool persian) {
  if (!ttfReady_ || !file) return nullptr;
  auto key = std::make_tuple(*file, pixelSize);
  if (auto found = openFonts_.find(key); found != openFonts_.end()) return found->second;

  TTF_Font* font = nullptr;
  // Each check runs only if the one before found nothing, so problem holds the first reason, and
  // FreeType does not see a file already known to be damaged.
  std::string problem = AssetFile::Problem(*file);
  if (problem.empty()) problem = CutShortTable(*file);
  if (problem.empty()) {
    font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) problem = TTF_GetError();
  }
  if (font && persian && ClaimsLettersItCannotDraw(font)) {
    problem = "it cannot draw the game's letters";
    TTF_CloseFont(font);
    font = nullptr;
  }
  // Named once for the file, not at every size it is asked for.
  if (!font && refusedFonts_.insert(*file).second)
    Log::Error("cannot open font " + file->string() + ": " + problem + (persian ? "; the fallback font is used" : ""));
  if (font) {
    // The text is in visual order with its final letter forms: HarfBuzz must neither reorder it
    // nor apply Arabic joining a second time.
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, "Zyyy");
  }
  // A failure is stored as null too, so the file is not examined again for this size.
  openFonts_[key] = font;
  return font;
}

const std::optional<std::filesystem::path>& TextRasterizer::FallbackFile(bool bold) {
  if (fallbackUnknown_) {
    // Cleared before the search, so fontconfig is asked once even if it finds nothing.
    fallbackUnknown_ = false;
    files_.fallbackRegular = FontLocator::FindFallbackFont(false);
    files_.fallbackBold = FontLocator::FindFallbackFont(true);
  }
  const auto& file = bold ? files_.fallbackBold : files_.fallbackRegular;
  // With no bold fallback the regular one serves for both.
  return file ? file : files_.fallbackRegular;
}

TextRasterizer::Faces TextRasterizer::FacesFor(int32_t pixelSize, bool bold) {
  Faces faces;
  faces.pixelSize = pixelSize;
  faces.bold = bold;
  faces.primary = Open(bold ? files_.bold : files_.regular, pixelSize, true);
  if (!faces.primary) {
    faces.primary = Open(FallbackFile(bold), pixelSize, false);
    // The fallback file has been tried as the primary face already, so FallbackFace need not open
    // it again.
    faces.fallbackOpened = true;
  }
  if (!faces.primary && !reportedMissingFont_) {
    reportedMissingFont_ = true;
    Log::Error("no font could be opened: text labels stay blank");
  }
  return faces;
}

int32_t TextRasterizer::LineHeight(int32_t pixelSize, bool bold) {
  if (pixelSize < 1) return 0;
  Faces faces = FacesFor(pixelSize, bold);
  return faces.primary ? TTF_FontLineSkip(faces.primary) : 0;
}

TTF_Font* TextRasterizer::FallbackFace(Faces& faces) {
  if (!faces.fallbackOpened) {
    faces.fallbackOpened = true;
    TTF_Font* font = Open(FallbackFile(faces.bold), faces.pixelSize, false);
    // The same font cannot supply a letter the primary face lacks, so it counts as no fallback.
    faces.fallback = font == faces.primary ? nullptr : font;
  }
  return faces.fallback;
}

std::vector<TextRasterizer::Run> TextRasterizer::SplitIntoRuns(std::u32string_view line, Faces& faces) {
  std::vector<Run> runs;
  for (char32_t c : line) {
    TTF_Font* font = faces.primary;
    // At the start of a row there is no run to join, so such a character goes through the font
    // test like any other.
    if (BelongsToAnyRun(c) && !runs.empty()) {
      font = runs.back().font;
    } else if (!TTF_GlyphIsProvided32(faces.primary, c) && FallbackFace(faces) &&
               TTF_GlyphIsProvided32(faces.fallback, c)) {
      font = faces.fallback;
    }
    // A new run starts only where the font changes: letters from fonts A, A, B, A make three runs.
    if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
    AppendUtf8(runs.back().utf8, c);
  }
  return runs;
}

int32_t TextRasterizer::Measure(const std::vector<Run>& runs) const {
  int32_t total = 0;
  for (const Run& run : runs) {
    int width = 0;
    // A run that cannot be measured adds no width.
    if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &width, nullptr) == 0) total += width;
  }
  return total;
}

int32_t TextRasterizer::MeasureLine(std::u32string_view line, Faces& faces) {
  return Measure(SplitIntoRuns(line, faces));
}

std::vector<std::u32string> TextRasterizer::BreakIntoRows(std::u16string_view text, const TextStyle& style,
                                                          Faces& faces) {
  std::vector<std::u32string> rows;
  std::u32string all = ToCodePoints(text);
  std::erase(all, U'\r');
  size_t start = 0;
  // The "<=" keeps an empty last row: for "a" and a line break, start reaches 2, the size of the
  // text, and one more empty row is added. It also means there is at least one row for any text.
  while (start <= all.size()) {
    size_t end = std::min(all.find(U'\n', start), all.size());
    std::u32string_view line = std::u32string_view(all).substr(start, end - start);
    start = end + 1;
    // A wrap width of zero or less turns wrapping off.
    if (style.wrapWidth <= 0 || MeasureLine(line, faces) <= style.wrapWidth) {
      rows.emplace_back(line);
      continue;
    }
    // Greedy filling, from the side where reading starts.
    std::vector<std::u32string_view> words = SplitAtSpaces(line);
    const bool fromRight = ReadsRightToLeft(line);
    // The word read first is stored last, so the list is turned round and each further word goes
    // in front of the row. For "c b a", read from a, the row grows from "a" to "b a"; if "c b a"
    // is too wide, the rows are "b a" and then "c".
    if (fromRight) std::reverse(words.begin(), words.end());
    std::u32string row(words.front());
    for (size_t i = 1; i < words.size(); ++i) {
      std::u32string candidate =
          fromRight ? std::u32string(words[i]) + U' ' + row : row + U' ' + std::u32string(words[i]);
      // The whole candidate is measured, not the sum of its words, so spaces and the font's
      // spacing between letters are counted.
      if (MeasureLine(candidate, faces) <= style.wrapWidth) {
        row = std::move(candidate);
      } else {
        rows.push_back(std::move(row));
        // A word starts a row without being measured, so one wider than the wrap width gets a row
        // of its own and is not broken.
        row = std::u32string(words[i]);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void TextRasterizer::DrawRow(PixelImage& image, const std::vector<Run>& runs, int32_t x, int32_t top,
                             const Faces& faces) const {
  const SDL_Color white{255, 255, 255, 255};
  for (const Run& run : runs) {
    int advance = 0;
    TTF_SizeUTF8(run.font, run.utf8.c_str(), &advance, nullptr);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white);
    if (!rendered) {
      x += advance;  // blank runs (spaces only) have no surface
      continue;
    }
    // This format has alpha in the top eight bits of each pixel, where the loop below reads it.
    SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!glyphs) continue;
    SDL_LockSurface(glyphs);
    // A fallback face sits on the primary face's baseline.
    const int32_t y0 = top + TTF_FontAscent(faces.primary) - TTF_FontAscent(run.font);
    for (int32_t sy = 0; sy < glyphs->h; ++sy) {
      const int32_t dy = y0 + sy;
      // Pixels outside the image are skipped here and in the inner loop, which is how cropped text
      // is cut.
      if (dy < 0 || dy >= image.height) continue;
      // Rows may be padded, so the step is the pitch in bytes and not the width.
      const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                             static_cast<ptrdiff_t>(sy) * glyphs->pitch);
      for (int32_t sx = 0; sx < glyphs->w; ++sx) {
        const int32_t dx = x + sx;
        const uint32_t sourceAlpha = source[sx] >> 24;
        if (sourceAlpha == 0 || dx < 0 || dx >= image.width) continue;
        uint32_t& target = image.At(dx, dy);
        const uint32_t targetAlpha = target >> 24;
        // Where glyphs overlap, coverage builds up without passing 255: 128 over 128 gives 128 +
        // 128 * 127 / 255 = 191. The colour stays white, so only alpha carries the shape.
        const uint32_t alpha = targetAlpha + sourceAlpha * (255 - targetAlpha) / 255;
        target = (alpha << 24) | 0x00FFFFFFu;
      }
    }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
    x += advance;
  }
}

PixelImage TextRasterizer::Rasterize(std::u16string_view text, const TextStyle& style) {
  if (text.empty() || style.pixelSize < 1) return {};
  Faces faces = FacesFor(style.pixelSize, style.bold);
  if (!faces.primary) return {};

  // Runs and widths are kept for each row, because the image's size must be known before the first
  // row is drawn.
  std::vector<std::vector<Run>> rows;
  std::vector<int32_t> widths;
  for (const std::u32string& row : BreakIntoRows(text, style, faces)) {
    rows.push_back(SplitIntoRuns(row, faces));
    widths.push_back(Measure(rows.back()));
  }
  const int32_t fontSkip = TTF_FontLineSkip(faces.primary);
  // An infinite or NaN spacing counts as 1. The clamp keeps the product below in a sensible range,
  // and the step between rows is at least one pixel.
  const float spacing = std::isfinite(style.lineSpacing) ? std::clamp(style.lineSpacing, 0.1f, 10.0f) : 1.0f;
  const int32_t lineSkip = std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(fontSkip) * spacing)));
  // There is at least one row for a text that is not empty, so the maximum exists.
  int32_t width = *std::max_element(widths.begin(), widths.end());
  // The last row takes its full height whatever the spacing: three rows with a step of 45, a font
  // skip of 30 and a font height of 28 need 2 * 45 + 30 = 120 pixels.
  int32_t height = static_cast<int32_t>(rows.size() - 1) * lineSkip + std::max(fontSkip, TTF_FontHeight(faces.primary));
  // Nothing to show, as in a text made only of line breaks.
  if (width <= 0) return {};
  if (width > kMaxSide || height > kMaxSide) {
    Log::Warning("text of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is cropped");
    width = std::min(width, kMaxSide);
    height = std::min(height, kMaxSide);
  }

  PixelImage image(width, height);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Negative for a row wider than a cropped image, so alignment decides which end is lost:
    // left-aligned text loses its right end, right-aligned text its left, and centred text some of
    // both.
    const int32_t spare = width - widths[i];
    const int32_t x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? spare / 2 : spare;
    DrawRow(image, rows[i], x, static_cast<int32_t>(i) * lineSkip, faces);
  }
  return image;
}

}  // namespace engine::sdl
