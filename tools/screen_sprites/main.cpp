// Draws the sprites of the screens around the board as PNG files: the level list, the tutorial, the
// extra-word reward, the share button, the background effects, the menu and settings icons, and the
// map's lock; with --icons, the application icon at the sizes of the desktop's hicolor theme and
// the browser build's (192 and 512, and a maskable 512).
// Usage: tavro_screen_sprites [SPRITES_FOLDER]   (default: assets/Sprites of the source tree)
//        tavro_screen_sprites --icons [FOLDER]   (default: packaging/icons of the source tree)
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <numbers>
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

// A locked level's button: a small padlock below the middle, where the caption ("-") leaves room.
Canvas LockedLevelButton(Rgba rim, Rgba top, Rgba bottom) {
  Canvas c = LevelButton(rim, top, bottom, false);
  c.Paint([](float x, float y) { return std::max(std::abs(Circle(x, y, 96, 128, 11)) - 4, y - 134); },
          rim);  // the shackle
  c.Paint([](float x, float y) { return RoundedRect(x, y, 78, 130, 114, 156, 5); }, rim);
  c.Paint([](float x, float y) { return Circle(x, y, 96, 141, 4); }, top);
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

// Icons are white on a clear ground, so that the image's colour tints them.

// A speaker: the box and the cone, with sound waves when on and a cross when off.
Canvas SoundIcon(bool on) {
  Canvas c(128, 128);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 14, 46, 40, 82, 5); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 30, 64, 68, 24, 68, 104); }, kWhite);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 56, 24, 70, 104, 6); }, kWhite);
  if (on) {
    for (const float radius : {22.0f, 40.0f}) {
      c.Paint(
          [=](float x, float y) {
            const float ring = std::abs(Circle(x, y, 66, 64, radius)) - 4.5f;
            return std::max(ring, 72 + radius * 0.3f - x);  // only the part right of the cone
          },
          kWhite);
    }
  } else {
    c.Paint([](float x, float y) { return Capsule(x, y, 82, 46, 114, 82, 6); }, kWhite);
    c.Paint([](float x, float y) { return Capsule(x, y, 82, 82, 114, 46, 6); }, kWhite);
  }
  return c;
}

// Two joined quavers, struck through when off.
Canvas MusicIcon(bool on) {
  Canvas c(128, 128);
  c.Paint([](float x, float y) { return Circle(x, y, 36, 96, 16); }, kWhite);
  c.Paint([](float x, float y) { return Circle(x, y, 92, 84, 16); }, kWhite);
  c.Paint([](float x, float y) { return Capsule(x, y, 49, 96, 49, 30, 5); }, kWhite);
  c.Paint([](float x, float y) { return Capsule(x, y, 105, 84, 105, 18, 5); }, kWhite);
  c.Paint([](float x, float y) { return Capsule(x, y, 49, 30, 105, 18, 8); }, kWhite);
  if (!on) {
    c.Paint([](float x, float y) { return Capsule(x, y, 14, 14, 114, 114, 9); }, Rgba{0, 0, 0, 0.35f});
    c.Paint([](float x, float y) { return Capsule(x, y, 16, 12, 116, 112, 6); }, kWhite);
  }
  return c;
}

// A gear: a ring with eight teeth around a hole.
Canvas SettingsIcon() {
  Canvas c(128, 128);
  c.Paint(
      [](float x, float y) {
        float shape = Circle(x, y, 64, 64, 38);
        for (int i = 0; i < 8; ++i) {
          const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
          const float tx = 64 + 44 * std::cos(angle), ty = 64 + 44 * std::sin(angle);
          shape = std::min(shape, Circle(x, y, tx, ty, 11));
        }
        return std::max(shape, -Circle(x, y, 64, 64, 16));
      },
      kWhite);
  return c;
}

// A five-pointed star (the distance folds the plane onto one of the star's ten edges).
Canvas StarIcon() {
  Canvas c(128, 128);
  c.Paint(
      [](float x, float y) {
        constexpr float k1x = 0.809017f, k1y = -0.587785f, radius = 60, inner = 0.45f;
        float px = std::abs(x - 64), py = 68 - y;
        const float d1 = std::max(k1x * px + k1y * py, 0.0f);
        px -= 2 * d1 * k1x, py -= 2 * d1 * k1y;
        const float d2 = std::max(-k1x * px + k1y * py, 0.0f);
        px -= 2 * d2 * -k1x, py -= 2 * d2 * k1y;
        px = std::abs(px);
        py -= radius;
        const float bax = inner * -k1y * radius, bay = inner * k1x * radius - radius;
        const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
        const float side = py * bax - px * bay;
        return std::hypot(px - bax * h, py - bay * h) * (side < 0 ? -1.0f : 1.0f);
      },
      kWhite);
  return c;
}

// A shopping bag with its handle.
Canvas ShopIcon() {
  Canvas c(128, 128);
  c.Paint([](float x, float y) { return std::abs(Circle(x, y, 64, 44, 22)) - 5; }, kWhite);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 22, 44, 106, 116, 12); }, kWhite);
  return c;
}

// A present: the box, its lid, the ribbon and the bow.
Canvas GiftIcon() {
  Canvas c(128, 128);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 20, 58, 108, 116, 8); }, kWhite);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 12, 40, 116, 62, 6); }, kWhite);
  c.Paint([](float x, float y) { return std::abs(Circle(x, y, 48, 30, 13)) - 4.5f; }, kWhite);
  c.Paint([](float x, float y) { return std::abs(Circle(x, y, 80, 30, 13)) - 4.5f; }, kWhite);
  return c;
}

// A film camera: the body and the lens in front.
Canvas VideoIcon() {
  Canvas c(128, 128);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 10, 34, 86, 94, 12); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 80, 64, 118, 36, 118, 92); }, kWhite);
  return c;
}

// An arrow that points back (to the right: the way Persian reads back).
Canvas BackIcon() {
  Canvas c(128, 128);
  c.Paint([](float x, float y) { return Capsule(x, y, 24, 64, 84, 64, 9); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 112, 64, 70, 28, 70, 100); }, kWhite);
  return c;
}

// The picture of a locked season: a padlock on a grey medal.
Canvas SeasonLock() {
  Canvas c(220, 220);
  c.Paint([](float x, float y) { return Circle(x, y, 110, 116, 100); }, kShadow);
  c.Paint([](float x, float y) { return Circle(x, y, 110, 110, 100); }, Rgba{0.36f, 0.38f, 0.46f, 1});
  c.Paint([](float x, float y) { return Circle(x, y, 110, 108, 88); },
          VerticalShade({0.66f, 0.68f, 0.75f, 1}, {0.48f, 0.5f, 0.58f, 1}, 220));
  const Rgba metal{0.3f, 0.32f, 0.4f, 1};
  c.Paint([](float x, float y) { return std::max(std::abs(Circle(x, y, 110, 92, 28)) - 8, y - 100); },
          metal);  // the shackle
  c.Paint([](float x, float y) { return RoundedRect(x, y, 66, 96, 154, 158, 12); }, metal);
  c.Paint([](float x, float y) { return Circle(x, y, 110, 120, 9); }, Rgba{0.66f, 0.68f, 0.75f, 1});
  c.Paint([](float x, float y) { return RoundedRect(x, y, 106, 122, 114, 142, 3); }, Rgba{0.66f, 0.68f, 0.75f, 1});
  return c;
}

// A gift box of the daily reward: a lid, a body and a ribbon crossing both.
Canvas Gift() {
  Canvas c(200, 200);
  const Rgba ribbon{1, 0.85f, 0.3f, 1};
  c.Paint([](float x, float y) { return RoundedRect(x, y, 26, 88, 174, 190, 12); }, kShadow);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 26, 84, 174, 184, 12); },
          VerticalShade({0.86f, 0.28f, 0.4f, 1}, {0.62f, 0.14f, 0.3f, 1}, 200));
  c.Paint([](float x, float y) { return RoundedRect(x, y, 14, 56, 186, 96, 10); },
          VerticalShade({0.95f, 0.38f, 0.48f, 1}, {0.78f, 0.22f, 0.36f, 1}, 100));
  c.Paint([](float x, float y) { return RoundedRect(x, y, 88, 56, 112, 184, 3); }, ribbon);
  c.Paint([](float x, float y) { return Capsule(x, y, 100, 54, 66, 22, 12); }, ribbon);
  c.Paint([](float x, float y) { return Capsule(x, y, 100, 54, 134, 22, 12); }, ribbon);
  c.Paint([](float x, float y) { return Circle(x, y, 100, 54, 14); }, Rgba{0.95f, 0.7f, 0.15f, 1});
  return c;
}

// The round tile of a free-coin offer: a shaded disc in the offer's colour with a white sign on it.
Canvas OfferTile(Rgba top, Rgba bottom, const std::function<void(Canvas&)>& sign) {
  Canvas c(160, 160);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 6, 10, 154, 158, 40); }, kShadow);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 6, 6, 154, 154, 40); }, VerticalShade(top, bottom, 160));
  sign(c);
  return c;
}

// A shopping bag: the store where the game is rated.
void BagSign(Canvas& c) {
  c.Paint([](float x, float y) { return std::max(std::fabs(Circle(x, y, 80, 58, 18)) - 4, y - 60); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 40, 58, 120, 58, 128, 126); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 40, 58, 128, 126, 32, 126); }, kWhite);
  c.Paint([](float x, float y) { return RoundedRect(x, y, 42, 60, 122, 124, 2); }, kWhite);  // hides the seam
  c.Paint([](float x, float y) { return Circle(x, y, 64, 74, 5); }, Rgba{0.2f, 0.6f, 0.3f, 1});
  c.Paint([](float x, float y) { return Circle(x, y, 96, 74, 5); }, Rgba{0.2f, 0.6f, 0.3f, 1});
}

// A camera: the picture page of the game.
void CameraSign(Canvas& c) {
  c.Paint([](float x, float y) { return std::fabs(RoundedRect(x, y, 38, 38, 122, 122, 24)) - 6; }, kWhite);
  c.Paint([](float x, float y) { return std::fabs(Circle(x, y, 80, 80, 20)) - 6; }, kWhite);
  c.Paint([](float x, float y) { return Circle(x, y, 104, 56, 6); }, kWhite);
}

// A paper plane: the game's channel.
void PlaneSign(Canvas& c) {
  c.Paint([](float x, float y) { return Triangle(x, y, 124, 40, 34, 78, 70, 92); }, kWhite);
  c.Paint([](float x, float y) { return Triangle(x, y, 124, 40, 70, 92, 88, 122); }, Rgba{0.88f, 0.94f, 1, 1});
}

// A globe: the game's web site.
void GlobeSign(Canvas& c) {
  c.Paint([](float x, float y) { return std::fabs(Circle(x, y, 80, 80, 40)) - 5; }, kWhite);
  c.Paint([](float x, float y) { return Capsule(x, y, 42, 80, 118, 80, 4); }, kWhite);
  c.Paint([](float x, float y) { return Capsule(x, y, 80, 42, 80, 118, 4); }, kWhite);
  c.Paint([](float x, float y) { return std::fabs(std::hypot((x - 80) * 2.2f, y - 80) - 40) - 5; }, kWhite);
}

std::vector<NamedSprite> MakeScreenSprites() {
  std::vector<NamedSprite> sprites;
  sprites.push_back({"screens/level_open",
                     LevelButton({0.13f, 0.45f, 0.42f, 1}, {0.45f, 0.85f, 0.75f, 1}, {0.22f, 0.66f, 0.58f, 1}, false)});
  sprites.push_back({"screens/level_current",
                     LevelButton({0.75f, 0.4f, 0.08f, 1}, {1, 0.85f, 0.4f, 1}, {0.97f, 0.6f, 0.18f, 1}, true)});
  sprites.push_back({"screens/level_locked",
                     LockedLevelButton({0.36f, 0.38f, 0.47f, 1}, {0.8f, 0.82f, 0.88f, 1}, {0.66f, 0.68f, 0.75f, 1})});
  sprites.push_back({"screens/hand", Hand()});
  sprites.push_back({"screens/book", Book()});
  sprites.push_back({"screens/bar", Bar()});
  sprites.push_back({"screens/icon_share", ShareIcon()});
  sprites.push_back({"screens/sparkle", Sparkle()});
  sprites.push_back({"screens/bubble", Bubble()});
  sprites.push_back({"screens/icon_sound_on", SoundIcon(true)});
  sprites.push_back({"screens/icon_sound_off", SoundIcon(false)});
  sprites.push_back({"screens/icon_music_on", MusicIcon(true)});
  sprites.push_back({"screens/icon_music_off", MusicIcon(false)});
  sprites.push_back({"screens/icon_settings", SettingsIcon()});
  sprites.push_back({"screens/icon_star", StarIcon()});
  sprites.push_back({"screens/icon_shop", ShopIcon()});
  sprites.push_back({"screens/icon_gift", GiftIcon()});
  sprites.push_back({"screens/icon_video", VideoIcon()});
  sprites.push_back({"screens/icon_back", BackIcon()});
  sprites.push_back({"screens/season_lock", SeasonLock()});
  sprites.push_back({"screens/gift", Gift()});
  sprites.push_back({"freecoin/bazaar", OfferTile({0.45f, 0.8f, 0.4f, 1}, {0.2f, 0.6f, 0.3f, 1}, BagSign)});
  sprites.push_back({"freecoin/instagram", OfferTile({0.95f, 0.45f, 0.55f, 1}, {0.6f, 0.25f, 0.7f, 1}, CameraSign)});
  sprites.push_back({"freecoin/telegram", OfferTile({0.35f, 0.7f, 0.95f, 1}, {0.15f, 0.5f, 0.85f, 1}, PlaneSign)});
  sprites.push_back({"freecoin/website", OfferTile({0.98f, 0.7f, 0.3f, 1}, {0.9f, 0.45f, 0.15f, 1}, GlobeSign)});
  return sprites;
}

// The application icon: the letter wheel with a word traced across it, on the board's night colours.
// Drawn on a 256-unit grid and scaled, so that every size is sharp rather than resampled. A maskable
// icon (the browser's, which a phone cuts to its own shape) fills the whole square with the game's
// background and keeps the wheel inside the middle 80%, the part every shape leaves.
Canvas AppIcon(int32_t size, bool maskable = false) {
  const float fraction = maskable ? 0.8f : 1.0f;
  const float scale = static_cast<float>(size) * fraction / 256;
  const float offset = static_cast<float>(size) * (1 - fraction) / 2;
  Canvas c(size, size);
  if (maskable)
    c.Paint([](float, float) { return -1.0f; },
            VerticalShade({0.13f, 0.16f, 0.32f, 1}, {0.07f, 0.3f, 0.36f, 1}, static_cast<float>(size)));
  auto paint = [&c, scale, offset](const Canvas::Distance& shape, const Canvas::Shader& shader) {
    c.Paint([=](float x, float y) { return shape((x - offset) / scale, (y - offset) / scale) * scale; },
            [=](float x, float y) { return shader((x - offset) / scale, (y - offset) / scale); });
  };
  auto plain = [](Rgba color) { return [color](float, float) { return color; }; };

  paint([](float x, float y) { return Circle(x, y, 128, 132, 122); }, plain(kShadow));
  paint([](float x, float y) { return Circle(x, y, 128, 128, 120); }, plain({0.55f, 0.78f, 0.85f, 1}));
  paint([](float x, float y) { return Circle(x, y, 128, 128, 113); },
        VerticalShade({0.16f, 0.2f, 0.4f, 1}, {0.07f, 0.34f, 0.4f, 1}, 256));
  paint([](float x, float y) { return Circle(x, y, 128, 128, 92); }, plain({1, 1, 1, 0.12f}));

  // Five letters around the wheel, the first at the top; the word runs through three of them.
  constexpr int kLetters = 5;
  constexpr int kTraced[] = {3, 0, 1};
  float lx[kLetters], ly[kLetters];
  for (int i = 0; i < kLetters; ++i) {
    const float angle =
        -std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kLetters;
    lx[i] = 128 + 62 * std::cos(angle);
    ly[i] = 128 + 62 * std::sin(angle);
  }
  const Rgba traced{0.97f, 0.6f, 0.16f, 1};
  for (size_t i = 0; i + 1 < std::size(kTraced); ++i) {
    const float ax = lx[kTraced[i]], ay = ly[kTraced[i]], bx = lx[kTraced[i + 1]], by = ly[kTraced[i + 1]];
    paint([=](float x, float y) { return Capsule(x, y, ax, ay, bx, by, 7); }, plain(traced));
  }
  for (int i = 0; i < kLetters; ++i) {
    const bool on = std::find(std::begin(kTraced), std::end(kTraced), i) != std::end(kTraced);
    const float cx = lx[i], cy = ly[i];
    paint([=](float x, float y) { return Circle(x, y, cx, cy + 2, 25); }, plain(kShadow));
    paint([=](float x, float y) { return Circle(x, y, cx, cy, 24); },
          on ? VerticalShade({1, 0.86f, 0.45f, 1}, {0.96f, 0.6f, 0.18f, 1}, 256)
             : VerticalShade(kWhite, {0.86f, 0.87f, 0.9f, 1}, 256));
    // Letter strokes, dark on the disc: alef (an upright bar) or beh (a tray with a dot below it).
    const Rgba ink = on ? Rgba{0.45f, 0.22f, 0.05f, 1} : Rgba{0.2f, 0.24f, 0.36f, 1};
    if (i % 2 == 0) {
      paint([=](float x, float y) { return Capsule(x, y, cx, cy - 12, cx, cy + 12, 3.5f); }, plain(ink));
    } else {
      paint(
          [=](float x, float y) {
            return std::min({Capsule(x, y, cx - 13, cy + 2, cx + 13, cy + 2, 3.5f),
                             Capsule(x, y, cx + 13, cy + 2, cx + 14, cy - 8, 3.5f),
                             Capsule(x, y, cx - 13, cy + 2, cx - 14, cy - 4, 3)});
          },
          plain(ink));
      paint([=](float x, float y) { return Circle(x, y, cx, cy + 12, 3.5f); }, plain(ink));
    }
  }
  return c;
}

std::vector<NamedSprite> MakeIcons() {
  std::vector<NamedSprite> icons;
  for (int32_t size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    icons.push_back({"hicolor/" + folder + "/apps/ir.tavro.wordgame", AppIcon(size)});
  }
  // The browser build's web app manifest names these.
  icons.push_back({"web/icon-192", AppIcon(192)});
  icons.push_back({"web/icon-512", AppIcon(512)});
  icons.push_back({"web/icon-maskable-512", AppIcon(512, true)});
  return icons;
}

}  // namespace

int main(int argc, char** argv) {
  const bool icons = argc > 1 && std::string(argv[1]) == "--icons";
  const int folderArgument = icons ? 2 : 1;
  if (argc > folderArgument + 1) {
    std::cerr << "usage: tavro_screen_sprites [SPRITES_FOLDER]\n       tavro_screen_sprites --icons [FOLDER]\n";
    return 2;
  }
  const std::filesystem::path folder = argc > folderArgument ? argv[folderArgument]
                                       : icons               ? TAVRO_ICONS_DIR
                                                             : TAVRO_SPRITES_DIR;
  return WriteSprites(folder, icons ? MakeIcons() : MakeScreenSprites()) ? EXIT_SUCCESS : EXIT_FAILURE;
}
