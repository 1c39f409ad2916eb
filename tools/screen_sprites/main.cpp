// Draws the sprites of the level list, the tutorial, the extra-word reward, the share button and the
// background effects as PNG files.
// Usage: tavro_screen_sprites [SPRITES_FOLDER]   (default: assets/Sprites of the source tree)
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Canvas.h"

namespace {

using namespace sprite_maker;
using namespace sprite_maker::shapes;

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kShadow{0, 0, 0, 0.28f};

Canvas::Shader VerticalShade(Rgba top, Rgba bottom, float height) {
  return [=](float, float y) { return Mix(top, bottom, y / height); };
}

// A round level button: a rim, a shaded face and, for the current level, a bright halo.
Canvas LevelButton(Rgba rim, Rgba top, Rgba bottom, bool halo) {
  Canvas c(192, 192);
  if (halo) c.Paint([](float x, float y) { return Circle(x, y, 96, 96, 94); }, Rgba{1, 0.9f, 0.45f, 0.55f});
  c.Paint([](float x, float y) { return Circle(x, y, 96, 100, 80); }, kShadow);
  c.Paint([](float x, float y) { return Circle(x, y, 96, 96, 80); }, rim);
  c.Paint([](float x, float y) { return Circle(x, y, 96, 94, 70); }, VerticalShade(top, bottom, 192));
  return c;
}

// A pointing hand: a fingertip at the top left (x 40, y 18), the finger, the fist below it.
Canvas Hand() {
  Canvas c(160, 200);
  const Rgba skin{1, 0.86f, 0.72f, 1}, outline{0.35f, 0.22f, 0.14f, 1};
  auto paintHand = [&c](float grow, Rgba color) {
    c.Paint([=](float x, float y) { return Capsule(x, y, 40, 32, 40, 110, 17 + grow); }, color);
    c.Paint(
        [=](float x, float y) { return RoundedRect(x, y, 28 - grow, 92 - grow, 138 + grow, 190 + grow, 34 + grow); },
        color);
    c.Paint([=](float x, float y) { return Capsule(x, y, 70, 100, 70, 112, 14 + grow); }, color);
    c.Paint([=](float x, float y) { return Capsule(x, y, 100, 104, 100, 116, 14 + grow); }, color);
    c.Paint([=](float x, float y) { return Capsule(x, y, 126, 110, 126, 122, 12 + grow); }, color);
  };
  paintHand(5, outline);
  paintHand(0, skin);
  c.Paint([](float x, float y) { return Circle(x, y, 40, 24, 9); }, Rgba{1, 1, 1, 0.5f});  // the touch
  return c;
}

// The extra-word reward: an open book with a coin above it.
Canvas Book() {
  Canvas c(256, 224);
  const Rgba cover{0.55f, 0.25f, 0.62f, 1}, page{0.98f, 0.96f, 0.9f, 1}, line{0.75f, 0.72f, 0.65f, 1};
  c.Paint([](float x, float y) { return RoundedRect(x, y, 18, 112, 238, 212, 14); }, cover);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 30, 104, 126, 198, 8); }, page);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 130, 104, 226, 198, 8); }, page);
  for (int i = 0; i < 4; ++i) {
    const float y0 = 126 + 18 * static_cast<float>(i);
    c.Paint([=](float x, float y) { return Capsule(x, y, 46, y0, 110, y0, 2.5f); }, line);
    c.Paint([=](float x, float y) { return Capsule(x, y, 146, y0, 210, y0, 2.5f); }, line);
  }
  c.Paint([](float x, float y) { return Circle(x, y, 128, 58, 48); }, Rgba{0.85f, 0.55f, 0.1f, 1});
  c.Paint([](float x, float y) { return Circle(x, y, 128, 56, 40); },
          VerticalShade({1, 0.9f, 0.4f, 1}, {0.98f, 0.7f, 0.15f, 1}, 120));
  c.Paint([](float x, float y) { return RoundedRect(x, y, 120, 34, 136, 78, 6); }, Rgba{0.9f, 0.6f, 0.1f, 1});
  return c;
}

// The share sign: three dots joined by two lines, white so that the image's colour tints it.
Canvas ShareIcon() {
  Canvas c(96, 96);
  c.Paint([](float x, float y) { return Capsule(x, y, 68, 22, 28, 48, 5); }, kWhite);
  c.Paint([](float x, float y) { return Capsule(x, y, 28, 48, 68, 74, 5); }, kWhite);
  c.Paint([](float x, float y) { return Circle(x, y, 68, 22, 13); }, kWhite);
  c.Paint([](float x, float y) { return Circle(x, y, 28, 48, 13); }, kWhite);
  c.Paint([](float x, float y) { return Circle(x, y, 68, 74, 13); }, kWhite);
  return c;
}

// A bar with round ends, white so that the image's colour tints it.
Canvas Bar() {
  Canvas c(256, 48);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 0, 0, 256, 48, 24); }, kWhite);
  return c;
}

// A soft four-pointed sparkle, white so that the particle's tint colours it.
Canvas Sparkle() {
  Canvas c(64, 64);
  c.Paint([](float x, float y) { return Circle(x, y, 32, 32, 18); }, Rgba{1, 1, 1, 0.22f});
  c.Paint([](float x, float y) { return Triangle(x, y, 32, 2, 26, 32, 38, 32); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 32, 62, 38, 32, 26, 32); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 2, 32, 32, 38, 32, 26); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 62, 32, 32, 26, 32, 38); }, kWhite);
  c.Paint([](float x, float y) { return Circle(x, y, 32, 32, 7); }, kWhite);
  return c;
}

// A soap bubble: a thin bright rim around a faint body, with a highlight at the top left.
Canvas Bubble() {
  Canvas c(96, 96);
  c.Paint([](float x, float y) { return Circle(x, y, 48, 48, 44); }, Rgba{1, 1, 1, 0.16f});
  c.Paint([](float x, float y) { return std::fabs(Circle(x, y, 48, 48, 42)) - 2.5f; }, Rgba{1, 1, 1, 0.85f});
  c.Paint([](float x, float y) { return Capsule(x, y, 26, 38, 36, 24, 5); }, Rgba{1, 1, 1, 0.8f});
  return c;
}

std::vector<NamedSprite> MakeScreenSprites() {
  std::vector<NamedSprite> sprites;
  sprites.push_back({"screens/level_open",
                     LevelButton({0.13f, 0.45f, 0.42f, 1}, {0.45f, 0.85f, 0.75f, 1}, {0.22f, 0.66f, 0.58f, 1}, false)});
  sprites.push_back({"screens/level_current",
                     LevelButton({0.75f, 0.4f, 0.08f, 1}, {1, 0.85f, 0.4f, 1}, {0.97f, 0.6f, 0.18f, 1}, true)});
  sprites.push_back({"screens/level_locked",
                     LevelButton({0.3f, 0.32f, 0.4f, 1}, {0.58f, 0.6f, 0.68f, 1}, {0.45f, 0.47f, 0.55f, 1}, false)});
  sprites.push_back({"screens/hand", Hand()});
  sprites.push_back({"screens/book", Book()});
  sprites.push_back({"screens/bar", Bar()});
  sprites.push_back({"screens/icon_share", ShareIcon()});
  sprites.push_back({"screens/sparkle", Sparkle()});
  sprites.push_back({"screens/bubble", Bubble()});
  return sprites;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: tavro_screen_sprites [SPRITES_FOLDER]\n";
    return 2;
  }
  const std::filesystem::path folder = argc == 2 ? argv[1] : TAVRO_SPRITES_DIR;
  return WriteSprites(folder, MakeScreenSprites()) ? EXIT_SUCCESS : EXIT_FAILURE;
}
