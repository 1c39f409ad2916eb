#include "SeasonIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace sprite_maker {
namespace {

using namespace shapes;

constexpr float kSize = 200;
constexpr float kCentre = 100;
constexpr float kFace = 86;  // radius of the picture inside the rim
constexpr float kPi = std::numbers::pi_v<float>;

constexpr Rgba kWhite{1, 1, 1, 1};

Rgba Color(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

// Paints inside the medal's face only.
class Picture {
 public:
  explicit Picture(Canvas& canvas) : canvas_(canvas) {}

  void Fill(const Canvas::Distance& shape, Rgba color) {
    Fill(shape, [color](float, float) { return color; });
  }
  void Fill(const Canvas::Distance& shape, const Canvas::Shader& shader) {
    canvas_.Paint([shape](float x, float y) { return std::max(shape(x, y), Circle(x, y, kCentre, kCentre, kFace)); },
                  shader);
  }
  // The sky (or ground) from top to bottom.
  void Sky(Rgba top, Rgba bottom) {
    Fill([](float, float) { return -1.0f; }, [=](float, float y) { return Mix(top, bottom, (y - 14) / 172); });
  }
  // Everything below the line y = level (with a gentle bulge when hill is not 0).
  void Ground(float level, Rgba color, float hill = 0) {
    Fill([=](float x, float y) { return level - hill * std::cos((x - kCentre) / 60) - y; }, color);
  }
  void Disc(float cx, float cy, float r, Rgba color) {
    Fill([=](float x, float y) { return Circle(x, y, cx, cy, r); }, color);
  }
  void Line(float ax, float ay, float bx, float by, float halfWidth, Rgba color) {
    Fill([=](float x, float y) { return Capsule(x, y, ax, ay, bx, by, halfWidth); }, color);
  }
  void Tri(float ax, float ay, float bx, float by, float cx, float cy, Rgba color) {
    Fill([=](float x, float y) { return Triangle(x, y, ax, ay, bx, by, cx, cy); }, color);
  }
  void Box(float left, float top, float right, float bottom, float radius, Rgba color) {
    Fill([=](float x, float y) { return RoundedRect(x, y, left, top, right, bottom, radius); }, color);
  }
  void Ellipse(float cx, float cy, float rx, float ry, Rgba color) {
    Fill([=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * std::min(rx, ry); }, color);
  }
  // A ring of radius r and half thickness w, only where keep(x, y) is negative.
  void Arc(float cx, float cy, float r, float w, Rgba color, const Canvas::Distance& keep) {
    Fill([=](float x, float y) { return std::max(std::abs(Circle(x, y, cx, cy, r)) - w, keep(x, y)); }, color);
  }
  // A flower of n round petals around a centre.
  void Flower(float cx, float cy, int n, float ring, float petal, Rgba petals, Rgba heart, float turn = 0) {
    for (int i = 0; i < n; ++i) {
      const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      Disc(cx + ring * std::cos(a), cy + ring * std::sin(a), petal, petals);
    }
    Disc(cx, cy, petal * 0.7f, heart);
  }
  // A pointed leaf from (ax, ay) to (bx, by).
  void Leaf(float ax, float ay, float bx, float by, float width, Rgba color) {
    Fill(
        [=](float x, float y) {
          const float dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
          const float u = ((x - ax) * dx + (y - ay) * dy) / length, v = ((x - ax) * -dy + (y - ay) * dx) / length;
          const float t = std::clamp(u / length, 0.0f, 1.0f);
          const float half = width * std::sin(t * kPi);
          return std::max(std::abs(v) - half, std::max(-u, u - length));
        },
        color);
  }
  void Star(float cx, float cy, float r, Rgba color) {
    for (int i = 0; i < 5; ++i) {
      const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
      Tri(cx + r * std::cos(a), cy + r * std::sin(a), cx + 0.38f * r * std::cos(a + kPi / 5 * 2.5f),
          cy + 0.38f * r * std::sin(a + kPi / 5 * 2.5f), cx + 0.38f * r * std::cos(a - kPi / 5 * 2.5f),
          cy + 0.38f * r * std::sin(a - kPi / 5 * 2.5f), color);
    }
    Disc(cx, cy, 0.4f * r, color);
  }
  void Cloud(float cx, float cy, float s, Rgba color) {
    Disc(cx - 18 * s, cy + 4 * s, 14 * s, color);
    Disc(cx, cy - 6 * s, 20 * s, color);
    Disc(cx + 20 * s, cy + 3 * s, 15 * s, color);
    Box(cx - 30 * s, cy + 2 * s, cx + 34 * s, cy + 18 * s, 8 * s, color);
  }
  void Tree(float cx, float base, float height, Rgba leaves, Rgba trunk) {
    Box(cx - 5, base - height * 0.3f, cx + 5, base, 2, trunk);
    Tri(cx, base - height, cx - height * 0.35f, base - height * 0.25f, cx + height * 0.35f, base - height * 0.25f,
        leaves);
  }
  void Palm(float cx, float base, float height, Rgba leaves, Rgba trunk) {
    Fill([=](float x, float y) { return Capsule(x, y, cx, base, cx + 10, base - height, 5); }, trunk);
    const float tx = cx + 10, ty = base - height;
    for (const float a : {-2.7f, -2.1f, -1.2f, -0.5f, 0.1f})
      Leaf(tx, ty, tx + 40 * std::cos(a), ty + 40 * std::sin(a) + 14, 9, leaves);
  }
  void Sun(float cx, float cy, float r, Rgba color, int rays) {
    for (int i = 0; i < rays; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(rays);
      Line(cx + (r + 8) * std::cos(a), cy + (r + 8) * std::sin(a), cx + (r + 20) * std::cos(a),
           cy + (r + 20) * std::sin(a), 4, color);
    }
    Disc(cx, cy, r, color);
  }
  void Wave(float level, float amplitude, float width, Rgba color) {
    Fill([=](float x, float y) { return level + amplitude * std::sin(x / width * 2 * kPi) - y; }, color);
  }

 private:
  Canvas& canvas_;
};

const Rgba kSkyDay = Color(0.45f, 0.75f, 0.98f), kSkyLow = Color(0.75f, 0.9f, 1);
const Rgba kNight = Color(0.07f, 0.09f, 0.25f), kNightLow = Color(0.2f, 0.18f, 0.45f);
const Rgba kGrass = Color(0.36f, 0.7f, 0.3f), kGrassDark = Color(0.22f, 0.52f, 0.22f);
const Rgba kWater = Color(0.2f, 0.55f, 0.9f), kWaterDark = Color(0.12f, 0.38f, 0.75f);
const Rgba kTrunk = Color(0.5f, 0.32f, 0.18f), kSand = Color(0.96f, 0.84f, 0.55f);
const Rgba kSunYellow = Color(1, 0.85f, 0.25f);

using Painter = std::function<void(Picture&)>;

const std::array<Painter, 42>& Painters() {
  static const std::array<Painter, 42> painters = {
      // Dawn: the sun's rim on the horizon of a pink morning.
      Painter([](Picture& p) {
        p.Sky(Color(0.55f, 0.55f, 0.9f), Color(1, 0.7f, 0.55f));
        p.Sun(100, 130, 30, Color(1, 0.8f, 0.4f), 9);
        p.Ground(130, Color(0.35f, 0.3f, 0.5f));
      }),
      // Blossom: pink flowers on a branch.
      [](Picture& p) {
        p.Sky(Color(0.85f, 0.95f, 1), Color(0.98f, 0.88f, 0.95f));
        p.Line(30, 150, 170, 60, 6, kTrunk);
        p.Line(100, 105, 120, 150, 4, kTrunk);
        p.Flower(70, 115, 5, 14, 11, Color(1, 0.6f, 0.75f), Color(1, 0.9f, 0.4f));
        p.Flower(140, 70, 5, 14, 11, Color(1, 0.7f, 0.82f), Color(1, 0.9f, 0.4f), 0.5f);
        p.Flower(118, 150, 5, 11, 9, Color(1, 0.55f, 0.7f), Color(1, 0.9f, 0.4f), 0.2f);
      },
      // Spring breeze: swirls of wind carrying a leaf over a meadow.
      [](Picture& p) {
        p.Sky(Color(0.7f, 0.92f, 0.85f), Color(0.9f, 0.98f, 0.9f));
        p.Ground(150, kGrass, 6);
        const Rgba wind = Color(1, 1, 1, 0.9f);
        p.Arc(80, 70, 22, 4, wind, [](float x, float y) { return std::min(y - 70, x - 80); });
        p.Line(58, 70, 150, 70, 4, wind);
        p.Arc(110, 105, 16, 4, wind, [](float x, float y) { return std::min(105 - y, x - 110); });
        p.Line(30, 105, 126, 105, 4, wind);
        p.Leaf(130, 130, 160, 110, 9, Color(0.45f, 0.8f, 0.3f));
      },
      // Rain: a grey cloud and falling drops.
      [](Picture& p) {
        p.Sky(Color(0.55f, 0.62f, 0.72f), Color(0.78f, 0.84f, 0.9f));
        for (int i = 0; i < 6; ++i) {
          const float x = 50 + 20 * static_cast<float>(i), y = 120 + 18 * static_cast<float>(i % 2);
          p.Line(x, y, x - 6, y + 20, 4, Color(0.25f, 0.5f, 0.95f));
        }
        p.Cloud(100, 80, 1.5f, Color(0.9f, 0.92f, 0.96f));
      },
      // Rainbow: seven bands over a green hill.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        const std::array<Rgba, 6> bands = {Color(0.93f, 0.25f, 0.25f), Color(1, 0.6f, 0.2f),
                                           Color(1, 0.9f, 0.25f),      Color(0.35f, 0.8f, 0.35f),
                                           Color(0.25f, 0.55f, 0.95f), Color(0.55f, 0.35f, 0.85f)};
        for (size_t i = 0; i < bands.size(); ++i)
          p.Arc(100, 150, 70 - 8 * static_cast<float>(i), 4.5f, bands[i], [](float, float y) { return y - 150; });
        p.Cloud(42, 140, 0.8f, kWhite);
        p.Cloud(160, 142, 0.8f, kWhite);
        p.Ground(160, kGrass, 4);
      },
      // Spring (water): a stream rising between stones into a pool.
      [](Picture& p) {
        p.Sky(Color(0.75f, 0.9f, 0.8f), Color(0.55f, 0.8f, 0.6f));
        p.Ground(120, kGrass, 4);
        p.Ellipse(100, 150, 60, 18, kWater);
        p.Ellipse(55, 125, 18, 12, Color(0.6f, 0.6f, 0.62f));
        p.Ellipse(145, 128, 20, 13, Color(0.55f, 0.55f, 0.58f));
        p.Line(100, 140, 100, 85, 6, Color(0.6f, 0.85f, 1));
        p.Disc(88, 80, 7, Color(0.6f, 0.85f, 1));
        p.Disc(112, 76, 6, Color(0.6f, 0.85f, 1));
        p.Disc(100, 66, 8, Color(0.6f, 0.85f, 1));
      },
      // Waterfall: water falling from a cliff into foam.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Box(20, 40, 75, 200, 6, Color(0.45f, 0.4f, 0.38f));
        p.Box(125, 40, 190, 200, 6, Color(0.5f, 0.44f, 0.4f));
        p.Box(75, 40, 125, 200, 0, kWater);
        for (int i = 0; i < 3; ++i) {
          const float x = 85 + 15 * static_cast<float>(i);
          p.Line(x, 50, x, 150, 2.5f, Color(0.75f, 0.9f, 1));
        }
        p.Cloud(100, 160, 1.2f, kWhite);
        p.Tree(40, 45, 40, kGrassDark, kTrunk);
      },
      // River: a blue band winding through fields.
      [](Picture& p) {
        p.Sky(kGrass, kGrassDark);
        p.Fill(
            [](float x, float y) {
              const float centre = 100 + 30 * std::sin((y - 20) / 30);
              return std::abs(x - centre) - (8 + y * 0.12f);
            },
            kWater);
        p.Tree(45, 80, 40, Color(0.15f, 0.42f, 0.2f), kTrunk);
        p.Tree(160, 130, 44, Color(0.15f, 0.42f, 0.2f), kTrunk);
      },
      // Lake: still water under mountains.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Tri(20, 130, 80, 50, 140, 130, Color(0.45f, 0.5f, 0.65f));
        p.Tri(80, 130, 140, 70, 200, 130, Color(0.35f, 0.42f, 0.58f));
        p.Tri(66, 68, 80, 50, 94, 68, kWhite);
        p.Ground(125, kGrass);
        p.Ellipse(100, 155, 75, 25, kWater);
        p.Ellipse(80, 150, 25, 4, Color(0.7f, 0.88f, 1));
      },
      // Beach: sand, sea and a sunshade.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Wave(110, 3, 40, kWater);
        p.Ground(140, kSand, 8);
        p.Line(120, 80, 130, 160, 3, Color(0.4f, 0.3f, 0.25f));
        p.Fill([](float x, float y) { return std::max(Circle(x, y, 120, 82, 40), y - 82); },
               [](float x, float) { return static_cast<int>(x / 16) % 2 ? Color(0.95f, 0.3f, 0.3f) : kWhite; });
        p.Sun(55, 55, 16, kSunYellow, 8);
      },
      // Sea: rolling waves.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Wave(90, 8, 60, Color(0.3f, 0.65f, 0.95f));
        p.Wave(120, 9, 50, kWater);
        p.Wave(150, 10, 70, kWaterDark);
        p.Cloud(70, 50, 0.8f, kWhite);
        p.Line(140, 60, 150, 55, 2, Color(0.2f, 0.2f, 0.3f));
        p.Line(150, 55, 160, 60, 2, Color(0.2f, 0.2f, 0.3f));
      },
      // Island: a palm on a round island in the sea.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Wave(130, 3, 40, kWater);
        p.Ellipse(100, 140, 55, 20, kSand);
        p.Palm(95, 132, 60, kGrassDark, kTrunk);
      },
      // Forest: a crowd of pines.
      [](Picture& p) {
        p.Sky(Color(0.7f, 0.88f, 0.95f), Color(0.85f, 0.95f, 0.9f));
        p.Ground(150, kGrassDark);
        const Rgba pine = Color(0.12f, 0.45f, 0.25f), pine2 = Color(0.18f, 0.55f, 0.3f);
        p.Tree(45, 150, 80, pine2, kTrunk);
        p.Tree(155, 150, 85, pine2, kTrunk);
        p.Tree(75, 165, 100, pine, kTrunk);
        p.Tree(125, 168, 110, pine, kTrunk);
        p.Tree(100, 185, 90, pine2, kTrunk);
      },
      // Mountains: snowy peaks.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Tri(0, 170, 70, 60, 140, 170, Color(0.45f, 0.45f, 0.6f));
        p.Tri(60, 170, 130, 40, 200, 170, Color(0.35f, 0.36f, 0.52f));
        p.Tri(115, 68, 130, 40, 145, 68, kWhite);
        p.Tri(58, 80, 70, 60, 82, 80, kWhite);
        p.Ground(160, kGrass, 6);
      },
      // Tulip field: red tulips on green.
      [](Picture& p) {
        p.Sky(kSkyLow, Color(0.95f, 0.95f, 0.85f));
        p.Ground(120, kGrass, 5);
        for (int i = 0; i < 4; ++i) {
          const float x = 45 + 37 * static_cast<float>(i), y = 100 + 18 * static_cast<float>(i % 2);
          p.Line(x, y, x, y + 60, 3, kGrassDark);
          p.Leaf(x, y + 50, x + 16, y + 25, 6, kGrassDark);
          p.Fill([=](float px, float py) { return std::max(Circle(px, py, x, y, 13), py - y - 8); },
                 Color(0.9f, 0.15f, 0.25f));
          p.Tri(x - 13, y, x - 7, y - 20, x, y, Color(0.9f, 0.15f, 0.25f));
          p.Tri(x, y, x + 7, y - 20, x + 13, y, Color(0.9f, 0.15f, 0.25f));
          p.Tri(x - 6, y, x, y - 18, x + 6, y, Color(1, 0.3f, 0.35f));
        }
      },
      // Pomegranate garden: a pomegranate with its crown and a leaf.
      [](Picture& p) {
        p.Sky(Color(0.85f, 0.95f, 0.8f), Color(0.6f, 0.82f, 0.5f));
        p.Leaf(130, 60, 165, 40, 12, kGrassDark);
        p.Disc(100, 110, 50, Color(0.78f, 0.1f, 0.18f));
        p.Disc(85, 95, 14, Color(1, 0.45f, 0.45f, 0.6f));
        p.Box(90, 50, 110, 66, 3, Color(0.6f, 0.08f, 0.14f));
        p.Tri(86, 50, 92, 38, 98, 52, Color(0.6f, 0.08f, 0.14f));
        p.Tri(102, 52, 108, 38, 114, 50, Color(0.6f, 0.08f, 0.14f));
      },
      // Rose garden: a red rose.
      [](Picture& p) {
        p.Sky(Color(0.95f, 0.9f, 0.92f), Color(0.85f, 0.95f, 0.85f));
        p.Line(100, 120, 100, 185, 4, kGrassDark);
        p.Leaf(100, 160, 140, 140, 10, kGrassDark);
        p.Leaf(100, 150, 62, 130, 10, kGrassDark);
        p.Disc(100, 90, 38, Color(0.85f, 0.12f, 0.25f));
        for (const float r : {26.0f, 15.0f, 6.0f})
          p.Arc(100 + (30 - r) * 0.15f, 88, r, 2.2f, Color(0.55f, 0.05f, 0.15f), [](float, float) { return -1.0f; });
      },
      // Narcissus: white petals round a yellow cup.
      [](Picture& p) {
        p.Sky(Color(0.55f, 0.78f, 0.95f), Color(0.7f, 0.88f, 0.98f));
        p.Line(100, 110, 100, 190, 4, kGrassDark);
        p.Leaf(100, 190, 70, 120, 7, kGrassDark);
        p.Flower(100, 85, 6, 26, 18, kWhite, Color(1, 0.75f, 0.15f));
        p.Disc(100, 85, 14, Color(1, 0.65f, 0.1f));
      },
      // Violet: a purple flower with a pale heart.
      [](Picture& p) {
        p.Sky(Color(0.9f, 0.88f, 0.98f), Color(0.75f, 0.9f, 0.75f));
        p.Leaf(100, 170, 55, 130, 18, kGrassDark);
        p.Leaf(100, 170, 145, 130, 18, kGrassDark);
        p.Flower(100, 95, 5, 24, 22, Color(0.5f, 0.25f, 0.75f), Color(1, 0.9f, 0.4f), -kPi / 2);
        p.Disc(100, 95, 9, Color(1, 0.95f, 0.6f));
      },
      // Jasmine: small white star flowers on dark leaves.
      [](Picture& p) {
        p.Sky(Color(0.2f, 0.45f, 0.3f), Color(0.12f, 0.32f, 0.2f));
        for (const auto& [x, y] :
             std::array<std::pair<float, float>, 5>{{{70, 70}, {130, 80}, {100, 120}, {60, 140}, {145, 145}}})
          p.Flower(x, y, 5, 13, 10, kWhite, Color(1, 0.9f, 0.55f), 0.3f);
      },
      // Acacia: a wide tree hung with pale flower clusters.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Ground(170, kGrass, 3);
        p.Box(93, 100, 107, 175, 4, kTrunk);
        p.Ellipse(100, 85, 70, 38, Color(0.3f, 0.6f, 0.3f));
        for (int i = 0; i < 5; ++i) {
          const float x = 50 + 25 * static_cast<float>(i);
          p.Line(x, 100, x, 120, 6, Color(1, 0.97f, 0.85f));
        }
      },
      // Cypress: a tall slim tree.
      [](Picture& p) {
        p.Sky(Color(0.95f, 0.88f, 0.65f), Color(0.95f, 0.95f, 0.85f));
        p.Ground(170, Color(0.75f, 0.65f, 0.4f), 3);
        p.Box(96, 150, 104, 175, 2, kTrunk);
        p.Ellipse(100, 95, 26, 65, Color(0.12f, 0.4f, 0.25f));
        p.Ellipse(92, 90, 8, 45, Color(0.2f, 0.52f, 0.32f));
      },
      // Plane tree: a broad round crown on a thick trunk.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Ground(170, kGrass, 3);
        p.Box(88, 110, 112, 175, 6, kTrunk);
        p.Disc(70, 85, 34, Color(0.25f, 0.58f, 0.25f));
        p.Disc(130, 85, 34, Color(0.25f, 0.58f, 0.25f));
        p.Disc(100, 62, 40, Color(0.32f, 0.66f, 0.3f));
      },
      // Vineyard: a bunch of grapes and its leaf.
      [](Picture& p) {
        p.Sky(Color(0.95f, 0.92f, 0.75f), Color(0.8f, 0.9f, 0.6f));
        p.Leaf(100, 55, 145, 40, 16, kGrass);
        p.Line(100, 40, 100, 60, 3, kTrunk);
        const Rgba grape = Color(0.5f, 0.2f, 0.55f);
        for (int row = 0; row < 4; ++row)
          for (int i = 0; i <= 3 - row; ++i)
            p.Disc(100 + (static_cast<float>(i) - static_cast<float>(3 - row) / 2) * 22,
                   75 + 21 * static_cast<float>(row), 11, row % 2 ? grape : Color(0.58f, 0.26f, 0.62f));
      },
      // Palm grove: two palms on the sand.
      [](Picture& p) {
        p.Sky(Color(1, 0.85f, 0.6f), Color(1, 0.95f, 0.8f));
        p.Ground(160, kSand, 5);
        p.Palm(65, 165, 80, Color(0.2f, 0.5f, 0.25f), kTrunk);
        p.Palm(125, 170, 95, Color(0.25f, 0.58f, 0.28f), kTrunk);
      },
      // Desert: dunes under a hot sun.
      [](Picture& p) {
        p.Sky(Color(1, 0.78f, 0.45f), Color(1, 0.9f, 0.7f));
        p.Sun(135, 60, 20, Color(1, 0.95f, 0.6f), 10);
        p.Fill([](float x, float y) { return 120 + 18 * std::sin(x / 35) - y; }, Color(0.92f, 0.7f, 0.4f));
        p.Fill([](float x, float y) { return 150 + 14 * std::sin(x / 28 + 2) - y; }, Color(0.85f, 0.6f, 0.32f));
      },
      // Poppy: a red flower with a black heart.
      [](Picture& p) {
        p.Sky(kGrass, kGrassDark);
        p.Flower(100, 100, 4, 28, 32, Color(0.9f, 0.12f, 0.12f), Color(0.1f, 0.08f, 0.08f), kPi / 4);
        p.Disc(100, 100, 14, Color(0.1f, 0.08f, 0.08f));
      },
      // Butterfly: four coloured wings.
      [](Picture& p) {
        p.Sky(Color(0.75f, 0.92f, 0.98f), Color(0.85f, 0.98f, 0.85f));
        p.Ellipse(70, 80, 30, 26, Color(1, 0.55f, 0.15f));
        p.Ellipse(130, 80, 30, 26, Color(1, 0.55f, 0.15f));
        p.Ellipse(78, 125, 20, 18, Color(0.95f, 0.35f, 0.2f));
        p.Ellipse(122, 125, 20, 18, Color(0.95f, 0.35f, 0.2f));
        p.Disc(70, 80, 9, Color(1, 0.9f, 0.6f));
        p.Disc(130, 80, 9, Color(1, 0.9f, 0.6f));
        p.Line(100, 70, 100, 140, 6, Color(0.2f, 0.15f, 0.15f));
        p.Line(100, 70, 88, 48, 2, Color(0.2f, 0.15f, 0.15f));
        p.Line(100, 70, 112, 48, 2, Color(0.2f, 0.15f, 0.15f));
      },
      // Swallow: a dark bird with a forked tail across the sky.
      [](Picture& p) {
        p.Sky(kSkyDay, kSkyLow);
        p.Cloud(130, 140, 1, kWhite);
        const Rgba bird = Color(0.12f, 0.15f, 0.3f);
        p.Ellipse(100, 95, 30, 12, bird);
        p.Tri(80, 92, 30, 60, 95, 96, bird);
        p.Tri(85, 98, 40, 140, 105, 100, bird);
        p.Tri(125, 92, 170, 80, 165, 92, bird);
        p.Tri(125, 98, 170, 112, 165, 100, bird);
        p.Disc(75, 100, 7, Color(0.85f, 0.3f, 0.2f));
      },
      // Sunset: a red sun sinking behind the sea.
      [](Picture& p) {
        p.Sky(Color(0.45f, 0.2f, 0.5f), Color(1, 0.5f, 0.25f));
        p.Disc(100, 120, 38, Color(1, 0.35f, 0.2f));
        p.Ground(120, Color(0.25f, 0.12f, 0.35f));
        for (int i = 0; i < 3; ++i)
          p.Line(80 + 5 * static_cast<float>(i), 135 + 14 * static_cast<float>(i), 120 - 5 * static_cast<float>(i),
                 135 + 14 * static_cast<float>(i), 3, Color(1, 0.45f, 0.3f, 0.8f));
      },
      // Moonlight: a crescent moon over the night.
      [](Picture& p) {
        p.Sky(kNight, kNightLow);
        p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 90, 45), -Circle(x, y, 120, 78, 40)); },
               Color(1, 0.95f, 0.7f));
        p.Disc(150, 130, 3, kWhite);
        p.Disc(45, 60, 3, kWhite);
        p.Disc(60, 150, 2.5f, kWhite);
      },
      // Star: one bright star among small ones.
      [](Picture& p) {
        p.Sky(Color(0.1f, 0.12f, 0.35f), Color(0.25f, 0.2f, 0.5f));
        p.Star(100, 105, 55, Color(1, 0.85f, 0.3f));
        for (const auto& [x, y] : std::array<std::pair<float, float>, 4>{{{40, 60}, {160, 55}, {50, 150}, {150, 155}}})
          p.Disc(x, y, 3, kWhite);
      },
      // Galaxy: a spiral of stars.
      [](Picture& p) {
        p.Sky(Color(0.05f, 0.03f, 0.15f), Color(0.15f, 0.05f, 0.3f));
        p.Disc(100, 100, 14, Color(1, 0.9f, 0.95f));
        for (int arm = 0; arm < 2; ++arm)
          for (int i = 0; i < 14; ++i) {
            const float t = static_cast<float>(i) / 13;
            const float a = static_cast<float>(arm) * kPi + t * 2.6f * kPi / 2 * 1.5f;
            const float r = 14 + 62 * t;
            p.Disc(100 + r * std::cos(a), 100 + r * std::sin(a) * 0.8f, 6 - 3.5f * t,
                   Mix(Color(0.9f, 0.7f, 1), Color(0.5f, 0.6f, 1), t));
          }
      },
      // Autumn: an orange leaf.
      [](Picture& p) {
        p.Sky(Color(1, 0.9f, 0.7f), Color(0.95f, 0.75f, 0.5f));
        p.Line(100, 120, 110, 175, 4, kTrunk);
        const Rgba leaf = Color(0.92f, 0.45f, 0.1f);
        p.Leaf(100, 125, 100, 35, 24, leaf);
        p.Leaf(100, 125, 45, 70, 20, leaf);
        p.Leaf(100, 125, 155, 70, 20, leaf);
        p.Leaf(100, 125, 55, 130, 14, leaf);
        p.Leaf(100, 125, 145, 130, 14, leaf);
        p.Line(100, 125, 100, 50, 2, Color(0.7f, 0.3f, 0.05f));
      },
      // Fall: a bare tree and falling brown leaves.
      [](Picture& p) {
        p.Sky(Color(0.8f, 0.75f, 0.65f), Color(0.9f, 0.82f, 0.65f));
        p.Ground(170, Color(0.7f, 0.45f, 0.2f), 3);
        p.Line(100, 175, 100, 90, 7, Color(0.35f, 0.22f, 0.15f));
        p.Line(100, 120, 65, 70, 4, Color(0.35f, 0.22f, 0.15f));
        p.Line(100, 105, 140, 60, 4, Color(0.35f, 0.22f, 0.15f));
        p.Line(100, 90, 100, 45, 4, Color(0.35f, 0.22f, 0.15f));
        p.Leaf(45, 110, 60, 125, 6, Color(0.75f, 0.35f, 0.1f));
        p.Leaf(140, 120, 155, 135, 6, Color(0.85f, 0.55f, 0.1f));
        p.Leaf(120, 150, 135, 160, 6, Color(0.65f, 0.3f, 0.1f));
      },
      // Yalda night: a slice of watermelon under the longest night.
      [](Picture& p) {
        p.Sky(kNight, kNightLow);
        p.Disc(150, 50, 12, Color(1, 0.95f, 0.7f));
        p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 90, 68), 90 - y); }, Color(0.15f, 0.55f, 0.2f));
        p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 90, 60), 90 - y); },
               Color(0.95f, 0.95f, 0.85f));
        p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 90, 55), 90 - y); }, Color(0.92f, 0.2f, 0.25f));
        for (const auto& [x, y] :
             std::array<std::pair<float, float>, 5>{{{80, 105}, {100, 115}, {120, 105}, {90, 128}, {112, 128}}})
          p.Ellipse(x, y, 3, 5, Color(0.1f, 0.08f, 0.08f));
      },
      // Snow: a snowflake.
      [](Picture& p) {
        p.Sky(Color(0.55f, 0.75f, 0.95f), Color(0.85f, 0.93f, 1));
        for (int i = 0; i < 6; ++i) {
          const float a = static_cast<float>(i) * kPi / 3;
          const float ex = 100 + 62 * std::cos(a), ey = 100 + 62 * std::sin(a);
          p.Line(100, 100, ex, ey, 5, kWhite);
          const float mx = 100 + 38 * std::cos(a), my = 100 + 38 * std::sin(a);
          p.Line(mx, my, mx + 18 * std::cos(a + 0.8f), my + 18 * std::sin(a + 0.8f), 4, kWhite);
          p.Line(mx, my, mx + 18 * std::cos(a - 0.8f), my + 18 * std::sin(a - 0.8f), 4, kWhite);
        }
        p.Disc(100, 100, 10, kWhite);
      },
      // Winter: a snowman in the snow.
      [](Picture& p) {
        p.Sky(Color(0.45f, 0.6f, 0.85f), Color(0.75f, 0.85f, 0.95f));
        p.Ground(160, kWhite, 4);
        p.Disc(100, 135, 35, kWhite);
        p.Disc(100, 82, 25, kWhite);
        p.Box(78, 45, 122, 58, 3, Color(0.15f, 0.15f, 0.2f));
        p.Box(88, 22, 112, 50, 3, Color(0.15f, 0.15f, 0.2f));
        p.Disc(92, 78, 3, Color(0.1f, 0.1f, 0.1f));
        p.Disc(108, 78, 3, Color(0.1f, 0.1f, 0.1f));
        p.Tri(98, 86, 120, 90, 98, 92, Color(1, 0.55f, 0.1f));
        p.Box(78, 100, 122, 108, 3, Color(0.85f, 0.2f, 0.2f));
      },
      // Nowruz: a goldfish in its bowl.
      [](Picture& p) {
        p.Sky(Color(0.98f, 0.92f, 0.8f), Color(0.9f, 0.85f, 0.7f));
        p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 110, 60), 65 - y); },
               Color(0.6f, 0.85f, 1, 0.9f));
        p.Ellipse(100, 65, 45, 7, Color(0.45f, 0.7f, 0.9f));
        p.Ellipse(95, 120, 24, 14, Color(1, 0.45f, 0.1f));
        p.Tri(115, 120, 138, 104, 138, 136, Color(1, 0.55f, 0.15f));
        p.Disc(84, 116, 3, Color(0.1f, 0.1f, 0.1f));
        p.Disc(70, 95, 4, Color(1, 1, 1, 0.8f));
      },
      // Spring: green shoots sprouting from the earth.
      [](Picture& p) {
        p.Sky(Color(0.8f, 0.95f, 0.75f), Color(0.95f, 1, 0.85f));
        p.Ground(145, Color(0.5f, 0.35f, 0.2f), 4);
        for (int i = 0; i < 5; ++i) {
          const float x = 55 + 22 * static_cast<float>(i);
          const float top = 80 + 12 * static_cast<float>(i % 2);
          p.Line(x, 150, x, top + 18, 3, kGrass);
          p.Leaf(x, top + 25, x - 18, top, 7, kGrass);
          p.Leaf(x, top + 25, x + 18, top, 7, Color(0.45f, 0.8f, 0.35f));
        }
      },
      // Sun: the full sun with its rays.
      [](Picture& p) {
        p.Sky(Color(1, 0.75f, 0.3f), Color(1, 0.9f, 0.5f));
        p.Sun(100, 100, 38, Color(1, 0.95f, 0.55f), 12);
        p.Disc(100, 100, 30, Color(1, 0.82f, 0.2f));
      },
      // Sky: white clouds in the blue.
      [](Picture& p) {
        p.Sky(Color(0.25f, 0.55f, 0.95f), Color(0.6f, 0.82f, 1));
        p.Cloud(75, 75, 1.1f, kWhite);
        p.Cloud(130, 125, 1.3f, Color(0.95f, 0.97f, 1));
        p.Line(60, 140, 70, 134, 2, Color(0.15f, 0.2f, 0.35f));
        p.Line(70, 134, 80, 140, 2, Color(0.15f, 0.2f, 0.35f));
      },
  };
  return painters;
}

}  // namespace

size_t SeasonPictureCount() { return Painters().size(); }

NamedSprite MakeSeasonIcon(const std::string& iconName, size_t season) {
  Canvas c(static_cast<int32_t>(kSize), static_cast<int32_t>(kSize));
  const size_t round = season / Painters().size();
  // The rim: gold for the themed seasons, another colour for each later round of them.
  const Rgba rim = round == 0 ? Color(0.95f, 0.72f, 0.2f) : FromHsv(200 + 97 * static_cast<float>(round), 0.6f, 0.9f);
  c.Paint([](float x, float y) { return Circle(x, y, kCentre, kCentre + 5, 97); }, Color(0, 0, 0, 0.28f));
  c.Paint([](float x, float y) { return Circle(x, y, kCentre, kCentre, 97); }, Mix(rim, Color(0, 0, 0), 0.35f));
  c.Paint([](float x, float y) { return Circle(x, y, kCentre, kCentre, 94); },
          [rim](float, float y) { return Mix(Mix(rim, kWhite, 0.3f), rim, y / kSize); });
  Picture picture(c);
  Painters()[season % Painters().size()](picture);
  // A soft light on the upper half of the face.
  c.Paint([](float x, float y) { return std::max(Circle(x, y, kCentre, kCentre, kFace), Circle(x, y, 80, 40, 70)); },
          Color(1, 1, 1, 0.12f));
  return {iconName, std::move(c)};
}

}  // namespace sprite_maker
