/*
 * Draws the board and season artwork in code, as canvases paired with the names they are stored
 * under. Each drawing function creates a canvas of fixed size and paints shapes on it from back to
 * front, so the order of the Paint calls decides what covers what. A shape is a function of the
 * pixel position that is negative inside, and its colour is either flat or a vertical shade. The
 * two public functions at the end collect the results, and season artwork differs only by a hue
 * worked out from the season's index.
 */
#include "Sprites.h"

#include <cmath>
#include <numbers>

namespace sprite_maker {
namespace {

using namespace shapes;

constexpr Rgba kWhite{1, 1, 1, 1};

// Light from above: the top of a shape a little brighter than its bottom.
Canvas::Shader VerticalShade(Rgba top, Rgba bottom, float height) {
  // Captured by value because the shader outlives this call. The height is the canvas's, not the
  // shape's: the disc face, from y 8 to 148 of 160, runs from 5% to 92.5% of the blend.
  return [=](float, float y) { return Mix(top, bottom, y / height); };
}

// The shadow reaches y 159 and the rim 155, so 4 pixels of shadow show below while everything
// stays inside the 160 canvas.
Canvas LetterDisc() {
  Canvas c(160, 160);
  c.Paint([](float x, float y) { return Circle(x, y, 80, 82, 77); }, Rgba{0, 0, 0, 0.25f});  // shadow
  c.Paint([](float x, float y) { return Circle(x, y, 80, 79, 76); }, Rgba{0.82f, 0.82f, 0.85f, 1});
  c.Paint([](float x, float y) { return Circle(x, y, 80, 78, 70); },
          VerticalShade(kWhite, Rgba{0.9f, 0.9f, 0.92f, 1}, 160));
  return c;
}

// The fill lies over the border shape, inset by 4 pixels on each side, which leaves the border
// visible as a frame.
Canvas Cell(Rgba top, Rgba bottom, Rgba border) {
  Canvas c(96, 96);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 2, 2, 94, 94, 18); }, border);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 6, 6, 90, 90, 15); }, VerticalShade(top, bottom, 96));
  return c;
}

Canvas Panel() {
  Canvas c(96, 96);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 0, 0, 96, 96, 40); }, kWhite);
  return c;
}

Canvas RoundButton() {
  Canvas c(128, 128);
  c.Paint([](float x, float y) { return Circle(x, y, 64, 66, 61); }, Rgba{0, 0, 0, 0.25f});
  c.Paint([](float x, float y) { return Circle(x, y, 64, 63, 60); },
          VerticalShade(kWhite, Rgba{0.86f, 0.86f, 0.88f, 1}, 128));
  return c;
}

// A light bulb: glass, neck and two threads of the base.
Canvas HintIcon() {
  Canvas c(96, 96);
  c.Paint([](float x, float y) { return Circle(x, y, 48, 38, 24); }, kWhite);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 36, 48, 60, 66, 4); }, kWhite);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 37, 70, 59, 75, 2.5f); }, kWhite);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 40, 79, 56, 84, 2.5f); }, kWhite);
  return c;
}

// Two arrows that cross.
Canvas ShuffleIcon() {
  Canvas c(96, 96);
  auto arrow = [&c](float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
    const float ux = dx / length, uy = dy / length;
    // The head starts 18 pixels back from the tip. The shaft ends there, and its round cap of
    // radius 5 disappears inside the head.
    const float baseX = bx - ux * 18, baseY = by - uy * 18;
    c.Paint([=](float x, float y) { return Capsule(x, y, ax, ay, baseX, baseY, 5); }, kWhite);
    c.Paint(
        [=](float x, float y) {
          // (-uy, ux) is the direction turned a quarter, so the head spreads 13 pixels to each
          // side of the shaft.
          return Triangle(x, y, bx, by, baseX - uy * 13, baseY + ux * 13, baseX + uy * 13, baseY - ux * 13);
        },
        kWhite);
  };
  arrow(14, 30, 84, 68);
  arrow(14, 68, 84, 30);
  return c;
}

Canvas Background() {
  Canvas c(16, 512);
  // A constant negative distance puts every pixel inside the shape, filling the whole canvas. The
  // colour depends on y alone, so a narrow strip holds the full gradient.
  c.Paint([](float, float) { return -1.0f; },
          VerticalShade(Rgba{0.13f, 0.16f, 0.32f, 1}, Rgba{0.07f, 0.3f, 0.36f, 1}, 512));
  return c;
}

// Seasons differ by hue, a golden-angle step apart so that neighbours never look alike.
float SeasonHue(size_t season) { return 200.0f + 137.5f * static_cast<float>(season); }

// The hue is not reduced to one turn: season 2 gives 475, the same colour as 115.
Canvas SeasonDeck(size_t season) {
  const float hue = SeasonHue(season);
  Canvas c(256, 256);
  c.Paint([](float x, float y) { return Circle(x, y, 128, 128, 125); }, FromHsv(hue, 0.45f, 0.95f, 0.85f));
  c.Paint([](float x, float y) { return Circle(x, y, 128, 128, 117); }, FromHsv(hue, 0.55f, 0.35f, 0.9f));
  // The absolute distance less 1.5 turns the circle's edge into a ring 3 pixels wide, from radius
  // 82.5 to 85.5.
  c.Paint([](float x, float y) { return std::abs(Circle(x, y, 128, 128, 84)) - 1.5f; },
          FromHsv(hue, 0.4f, 0.9f, 0.35f));
  for (int i = 0; i < 12; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 6;
    // Twelve dots, 30 degrees apart, sit between the ring and the rim; the first is at (229, 128).
    const float dx = 128 + 101 * std::cos(angle), dy = 128 + 101 * std::sin(angle);
    c.Paint([=](float x, float y) { return Circle(x, y, dx, dy, 3.5f); }, FromHsv(hue, 0.35f, 1, 0.6f));
  }
  return c;
}

Canvas SeasonAnswerBackground(size_t season) {
  const float hue = SeasonHue(season);
  return Cell(FromHsv(hue, 0.12f, 1), FromHsv(hue, 0.2f, 0.9f), FromHsv(hue, 0.5f, 0.55f));
}

}  // namespace

std::vector<NamedSprite> MakeBoardSprites() {
  std::vector<NamedSprite> sprites;
  sprites.push_back({"board/letter_disc", LetterDisc()});
  sprites.push_back(
      {"board/cell", Cell(Rgba{0.97f, 0.97f, 0.98f, 1}, Rgba{0.88f, 0.88f, 0.9f, 1}, Rgba{0.55f, 0.57f, 0.62f, 1})});
  sprites.push_back(
      {"board/cell_selected", Cell(Rgba{1, 0.84f, 0.42f, 1}, Rgba{0.96f, 0.62f, 0.2f, 1}, Rgba{0.72f, 0.4f, 0.1f, 1})});
  sprites.push_back({"board/panel", Panel()});
  sprites.push_back({"board/button", RoundButton()});
  sprites.push_back({"board/icon_hint", HintIcon()});
  sprites.push_back({"board/icon_shuffle", ShuffleIcon()});
  sprites.push_back({"board/background", Background()});
  return sprites;
}

// The index sets the colours, so both sprites must get the same one to match.
std::vector<NamedSprite> MakeSeasonSprites(const std::string& deckName, const std::string& answerBgName,
                                           size_t season) {
  std::vector<NamedSprite> sprites;
  sprites.push_back({deckName, SeasonDeck(season)});
  sprites.push_back({answerBgName, SeasonAnswerBackground(season)});
  return sprites;
}

}  // namespace sprite_maker
