/*
 * Paints the round medal icons of the seasons, each a 200 by 200 picture inside a coloured rim. A
 * season's name is looked up in a table of painters keyed by theme, and a season without a painter
 * of its own borrows one by its number, on a rim of another colour. Painters draw through Picture,
 * which clips their shapes to the medal's face and hands them to the Canvas in call order, so
 * later shapes cover earlier ones. Each painter starts with a full background, since the rim's
 * disc lies beneath it. The table and the lookup map are built once, on first use, and shared by
 * all icons.
 */
#include "SeasonIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/text/LetterShaper.h"

namespace sprite_maker {
namespace {

using namespace shapes;

// Side of the square icon in pixels. The painters below use plain numbers in this 200-pixel space,
// with y growing downwards, so changing this value alone would not scale their pictures.
constexpr float kSize = 200;
constexpr float kCentre = 100;
// With the centre at 100, the face runs from 14 to 186 in both directions. Shapes may reach past
// that, since Picture cuts them off there.
constexpr float kFace = 86;  // radius of the picture inside the rim
constexpr float kPi = std::numbers::pi_v<float>;

constexpr Rgba kWhite{1, 1, 1, 1};

Rgba Color(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

// Paints inside the medal's face only.
class Picture {
 public:
  explicit Picture(Canvas& canvas) : canvas_(canvas) {}

  // Wraps a flat colour as a shader that ignores its position, so plain and shaded fills go
  // through the same clipping below.
  void Fill(const Canvas::Distance& shape, Rgba color) {
    Fill(shape, [color](float, float) { return color; });
  }
  // The larger of two signed distances is negative only where both are, so max() gives the overlap
  // of the shape and the face. Without it a box reaching y = 200 would run over the rim. The shape
  // is copied into the lambda, which therefore does not depend on the caller's temporary.
  void Fill(const Canvas::Distance& shape, const Canvas::Shader& shader) {
    canvas_.Paint([shape](float x, float y) { return std::max(shape(x, y), Circle(x, y, kCentre, kCentre, kFace)); },
                  shader);
  }
  // The sky (or ground) from top to bottom.
  void Sky(Rgba top, Rgba bottom) {
    // The constant -1 puts each point inside the shape, leaving the face clip to give the outline.
    // The blend runs over the face's own height: y = 14 gives t = 0 and the top colour, y = 100
    // gives 0.5, and y = 186 (14 + 172) gives the bottom colour.
    Fill([](float, float) { return -1.0f; }, [=](float, float y) { return Mix(top, bottom, (y - 14) / 172); });
  }
  // Everything below the line y = level (with a gentle bulge when hill is not 0).
  void Ground(float level, Rgba color, float hill = 0) {
    // Negative below the edge, since y grows downwards. The cosine is 1 at the centre, so hill
    // lifts the middle most: with level 150 and hill 6 the edge is at y = 144 for x = 100 and at
    // about 149 for x = 14. The value is the vertical gap, not the true distance, which is close
    // enough for such gentle slopes.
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
    // Scales the ellipse to a unit circle and turns the result back into pixels with the smaller
    // radius. The outline is exact, but the distance away from it is exact only along the short
    // axis. With radii 60 and 18, a point 6 pixels past the long end gets (66 / 60 - 1) * 18 =
    // 1.8, so long ends look a little softer. Both radii must be above zero.
    Fill([=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * std::min(rx, ry); }, color);
  }
  // A ring of radius r and half thickness w, only where keep(x, y) is negative.
  void Arc(float cx, float cy, float r, float w, Rgba color, const Canvas::Distance& keep) {
    // The absolute distance to the circle less w leaves a band 2w pixels wide, and max() with keep
    // cuts it down to a part. A keep that returns -1 everywhere leaves the whole ring. For keep,
    // max() of two conditions demands both, and min() accepts either.
    Fill([=](float x, float y) { return std::max(std::abs(Circle(x, y, cx, cy, r)) - w, keep(x, y)); }, color);
  }
  // A flower of n round petals around a centre.
  void Flower(float cx, float cy, int n, float ring, float petal, Rgba petals, Rgba heart, float turn = 0) {
    // Petal centres sit evenly on a circle of radius ring, starting at the angle turn in radians.
    // As y points down, growing angles go clockwise, and a turn of -kPi / 2 puts the first petal
    // straight up.
    for (int i = 0; i < n; ++i) {
      const float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      Disc(cx + ring * std::cos(a), cy + ring * std::sin(a), petal, petals);
    }
    // Painted after the petals so that it covers the place where they meet.
    Disc(cx, cy, petal * 0.7f, heart);
  }
  // A pointed leaf from (ax, ay) to (bx, by).
  void Leaf(float ax, float ay, float bx, float by, float width, Rgba color) {
    Fill(
        [=](float x, float y) {
          // The leaf's own axes: u runs along it from the first point and v across it, both in
          // pixels. The division by length means the two end points must differ.
          const float dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
          const float u = ((x - ax) * dx + (y - ay) * dy) / length, v = ((x - ax) * -dy + (y - ay) * dx) / length;
          const float t = std::clamp(u / length, 0.0f, 1.0f);
          // The half width follows half a sine wave: zero at both tips and width in the middle. A
          // leaf from (100, 125) to (100, 35) with width 24 is 90 long and at y = 80 has t = 0.5,
          // so it is 48 pixels across there.
          const float half = width * std::sin(t * kPi);
          // The second max() closes the leaf at its ends. Past a tip, t is clamped and half is
          // about zero, so without it the points straight ahead of the tip would still count as
          // lying on the edge.
          return std::max(std::abs(v) - half, std::max(-u, u - length));
        },
        color);
  }
  void Star(float cx, float cy, float r, Rgba color) {
    // Five triangles, each with its tip at radius r and two base corners at 0.38 r. The corner
    // offset kPi / 5 * 2.5 is a right angle, so each base runs through the centre. For r = 55
    // around (100, 105) the first tip is (100, 50) and its base goes from about x = 79 to 121 at y
    // = 105.
    for (int i = 0; i < 5; ++i) {
      const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
      Tri(cx + r * std::cos(a), cy + r * std::sin(a), cx + 0.38f * r * std::cos(a + kPi / 5 * 2.5f),
          cy + 0.38f * r * std::sin(a + kPi / 5 * 2.5f), cx + 0.38f * r * std::cos(a - kPi / 5 * 2.5f),
          cy + 0.38f * r * std::sin(a - kPi / 5 * 2.5f), color);
    }
    // Rounds off the middle where the five bases cross. The parts overlap, so a translucent colour
    // would build up there; the callers pass opaque ones.
    Disc(cx, cy, 0.4f * r, color);
  }
  // Three discs on a rounded slab, all multiplied by s. The side discs and the slab all end 18 * s
  // below cy, which gives the flat underside. The whole spans from cx - 32 * s to cx + 35 * s and
  // rises to cy - 26 * s, which helps when placing it against other shapes.
  void Cloud(float cx, float cy, float s, Rgba color) {
    Disc(cx - 18 * s, cy + 4 * s, 14 * s, color);
    Disc(cx, cy - 6 * s, 20 * s, color);
    Disc(cx + 20 * s, cy + 3 * s, 15 * s, color);
    Box(cx - 30 * s, cy + 2 * s, cx + 34 * s, cy + 18 * s, 8 * s, color);
  }
  // The trunk goes first and reaches 0.3 of the height, while the crown starts at 0.25, so the
  // crown hides the trunk's top and no gap shows. A tree of height 80 has a 60-pixel crown, 56
  // wide at its foot, above 20 pixels of bare trunk.
  void Tree(float cx, float base, float height, Rgba leaves, Rgba trunk) {
    Box(cx - 5, base - height * 0.3f, cx + 5, base, 2, trunk);
    Tri(cx, base - height, cx - height * 0.35f, base - height * 0.25f, cx + height * 0.35f, base - height * 0.25f,
        leaves);
  }
  // The trunk leans 10 pixels to the right, and the leaves grow from its leaning top, not from
  // above cx.
  void Palm(float cx, float base, float height, Rgba leaves, Rgba trunk) {
    Fill([=](float x, float y) { return Capsule(x, y, cx, base, cx + 10, base - height, 5); }, trunk);
    const float tx = cx + 10, ty = base - height;
    // Five directions from left over the top to right. Adding 14 to the y of each tip pulls it
    // downwards, so the crown droops: the leaf at 0.1 ends about 18 pixels below the trunk's top,
    // and the one at -1.2 still rises about 23.
    for (const float a : {-2.7f, -2.1f, -1.2f, -0.5f, 0.1f})
      Leaf(tx, ty, tx + 40 * std::cos(a), ty + 40 * std::sin(a) + 14, 9, leaves);
  }
  // Rays are strokes with round ends, from r + 8 to r + 20 and 4 to each side, so 4 pixels stay
  // clear around the disc and the whole sun reaches r + 24. With no rays the loop is skipped and a
  // plain disc remains.
  void Sun(float cx, float cy, float r, Rgba color, int rays) {
    for (int i = 0; i < rays; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(rays);
      Line(cx + (r + 8) * std::cos(a), cy + (r + 8) * std::sin(a), cx + (r + 20) * std::cos(a),
           cy + (r + 20) * std::sin(a), 4, color);
    }
    Disc(cx, cy, r, color);
  }
  void Wave(float level, float amplitude, float width, Rgba color) {
    // Fills from the wavy edge downwards, and width is the length of one full wave in pixels.
    // Level 110 with amplitude 3 and width 40 gives an edge between y = 107 and y = 113 that
    // repeats every 40 pixels.
    Fill([=](float x, float y) { return level + amplitude * std::sin(x / width * 2 * kPi) - y; }, color);
  }

 private:
  // Not owned: the canvas must outlive this object and must not be moved away while painting goes
  // on.
  Canvas& canvas_;
};

// Colours shared by many painters. Color is not constexpr, so these may be set at program start
// instead of at compile time. The painters read them when they run, so icons should not be made
// from another file's static initialisers, where the values could still be zero.
const Rgba kSkyDay = Color(0.45f, 0.75f, 0.98f), kSkyLow = Color(0.75f, 0.9f, 1);
const Rgba kNight = Color(0.07f, 0.09f, 0.25f), kNightLow = Color(0.2f, 0.18f, 0.45f);
const Rgba kGrass = Color(0.36f, 0.7f, 0.3f), kGrassDark = Color(0.22f, 0.52f, 0.22f);
const Rgba kWater = Color(0.2f, 0.55f, 0.9f), kWaterDark = Color(0.12f, 0.38f, 0.75f);
const Rgba kTrunk = Color(0.5f, 0.32f, 0.18f), kSand = Color(0.96f, 0.84f, 0.55f);
const Rgba kSunYellow = Color(1, 0.85f, 0.25f);

using Painter = std::function<void(Picture&)>;

// One picture and the theme it belongs to. The theme points at a string literal, which lives as
// long as the program.
struct ThemedPainter {
  const char16_t* theme;  // the season's name as written, before the labels' shaping
  Painter paint;
};

// The table of pictures, built on the first call and unchanged afterwards, so PainterFor can keep
// pointers into it. Order and length matter for borrowed pictures, which are picked by season
// number modulo the size: inserting, removing or moving an entry changes which picture those
// seasons get, and a new length can change their rims. Themes should be distinct, because the
// lookup keeps the last of two equal names.
const std::vector<ThemedPainter>& Painters() {
  static const std::vector<ThemedPainter> painters = {
      // Dawn: the sun's rim on the horizon of a pink morning.
      {u"سپیده",
       [](Picture& p) {
         p.Sky(Color(0.55f, 0.55f, 0.9f), Color(1, 0.7f, 0.55f));
         p.Sun(100, 130, 30, Color(1, 0.8f, 0.4f), 9);
         // Must follow the sun. Its straight edge lies at y = 130, the sun's centre, so it hides
         // exactly the lower half of the disc and the rays below it.
         p.Ground(130, Color(0.35f, 0.3f, 0.5f));
       }},
      // Blossom: pink flowers on a branch.
      {u"شکوفه",
       [](Picture& p) {
         p.Sky(Color(0.85f, 0.95f, 1), Color(0.98f, 0.88f, 0.95f));
         // The branch goes first so that the flowers sit on it. Five petals 14 pixels from the
         // centre are about 16 apart and 22 wide, so they overlap into a closed blossom.
         p.Line(30, 150, 170, 60, 6, kTrunk);
         p.Line(100, 105, 120, 150, 4, kTrunk);
         p.Flower(70, 115, 5, 14, 11, Color(1, 0.6f, 0.75f), Color(1, 0.9f, 0.4f));
         p.Flower(140, 70, 5, 14, 11, Color(1, 0.7f, 0.82f), Color(1, 0.9f, 0.4f), 0.5f);
         p.Flower(118, 150, 5, 11, 9, Color(1, 0.55f, 0.7f), Color(1, 0.9f, 0.4f), 0.2f);
       }},
      // Spring breeze: swirls of wind carrying a leaf over a meadow.
      {u"نسیم بهاری",
       [](Picture& p) {
         p.Sky(Color(0.7f, 0.92f, 0.85f), Color(0.9f, 0.98f, 0.9f));
         p.Ground(150, kGrass, 6);
         const Rgba wind = Color(1, 1, 1, 0.9f);
         // min() keeps what lies above y = 70 or right of x = 80, so three quarters of the ring
         // stay and the lower left quarter is missing. The kept part starts at (58, 70), where the
         // straight stroke below begins, and the two join into one curl.
         p.Arc(80, 70, 22, 4, wind, [](float x, float y) { return std::min(y - 70, x - 80); });
         p.Line(58, 70, 150, 70, 4, wind);
         // The same curl upside down: the part below y = 105 or right of x = 110 stays, and the
         // upper left quarter is dropped.
         p.Arc(110, 105, 16, 4, wind, [](float x, float y) { return std::min(105 - y, x - 110); });
         p.Line(30, 105, 126, 105, 4, wind);
         p.Leaf(130, 130, 160, 110, 9, Color(0.45f, 0.8f, 0.3f));
       }},
      // Rain: a grey cloud and falling drops.
      {u"باران",
       [](Picture& p) {
         p.Sky(Color(0.55f, 0.62f, 0.72f), Color(0.78f, 0.84f, 0.9f));
         for (int i = 0; i < 6; ++i) {
           // Drops stand 20 apart and alternate between two rows, y = 120 and y = 138. Each runs 6
           // pixels left over 20 down, which slants the rain.
           const float x = 50 + 20 * static_cast<float>(i), y = 120 + 18 * static_cast<float>(i % 2);
           p.Line(x, y, x - 6, y + 20, 4, Color(0.25f, 0.5f, 0.95f));
         }
         p.Cloud(100, 80, 1.5f, Color(0.9f, 0.92f, 0.96f));
       }},
      // Rainbow: seven bands over a green hill.
      {u"رنگین‌کمان",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         const std::array<Rgba, 6> bands = {Color(0.93f, 0.25f, 0.25f), Color(1, 0.6f, 0.2f),
                                            Color(1, 0.9f, 0.25f),      Color(0.35f, 0.8f, 0.35f),
                                            Color(0.25f, 0.55f, 0.95f), Color(0.55f, 0.35f, 0.85f)};
         // The radii go 70, 62 and so on down to 30. Each band is 9 pixels wide at a spacing of 8,
         // so neighbours overlap by one pixel and no sky shows between them. The keep function
         // leaves the half above y = 150, and the clouds painted next cover most of the cut ends.
         for (size_t i = 0; i < bands.size(); ++i)
           p.Arc(100, 150, 70 - 8 * static_cast<float>(i), 4.5f, bands[i], [](float, float y) { return y - 150; });
         p.Cloud(42, 140, 0.8f, kWhite);
         p.Cloud(160, 142, 0.8f, kWhite);
         p.Ground(160, kGrass, 4);
       }},
      // Spring (water): a stream rising between stones into a pool.
      {u"چشمه",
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
       }},
      // Waterfall: water falling from a cliff into foam.
      {u"آبشار",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         // The cliffs end at x = 75 and start again at x = 125, just where the water box begins
         // and ends. All three run down to y = 200, past the face, and are cut by the clip.
         p.Box(20, 40, 75, 200, 6, Color(0.45f, 0.4f, 0.38f));
         p.Box(125, 40, 190, 200, 6, Color(0.5f, 0.44f, 0.4f));
         p.Box(75, 40, 125, 200, 0, kWater);
         for (int i = 0; i < 3; ++i) {
           const float x = 85 + 15 * static_cast<float>(i);
           p.Line(x, 50, x, 150, 2.5f, Color(0.75f, 0.9f, 1));
         }
         // A cloud serves as the foam and must come after the streaks, whose lower ends it covers.
         p.Cloud(100, 160, 1.2f, kWhite);
         p.Tree(40, 45, 40, kGrassDark, kTrunk);
       }},
      // River: a blue band winding through fields.
      {u"رودخانه",
       [](Picture& p) {
         // Sky fills the whole face, so here it paints the fields instead of a sky.
         p.Sky(kGrass, kGrassDark);
         p.Fill(
             [](float x, float y) {
               // The middle of the stream swings 30 pixels to either side, and its half width
               // grows with y, so it seems to come closer. At y = 20 it is centred on x = 100 and
               // 10.4 to each side; at y = 180 it is centred near x = 76 and 29.6 to each side.
               const float centre = 100 + 30 * std::sin((y - 20) / 30);
               return std::abs(x - centre) - (8 + y * 0.12f);
             },
             kWater);
         p.Tree(45, 80, 40, Color(0.15f, 0.42f, 0.2f), kTrunk);
         p.Tree(160, 130, 44, Color(0.15f, 0.42f, 0.2f), kTrunk);
       }},
      // Lake: still water under mountains.
      {u"دریاچه",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Tri(20, 130, 80, 50, 140, 130, Color(0.45f, 0.5f, 0.65f));
         p.Tri(80, 130, 140, 70, 200, 130, Color(0.35f, 0.42f, 0.58f));
         // The snow follows the peak's own slopes. The mountain widens by 60 pixels over 80 down,
         // so 18 below the summit it is 13.5 to each side, and the cap uses 14. When a peak moves,
         // its cap must move with it.
         p.Tri(66, 68, 80, 50, 94, 68, kWhite);
         p.Ground(125, kGrass);
         p.Ellipse(100, 155, 75, 25, kWater);
         p.Ellipse(80, 150, 25, 4, Color(0.7f, 0.88f, 1));
       }},
      // Beach: sand, sea and a sunshade.
      {u"ساحل",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Wave(110, 3, 40, kWater);
         p.Ground(140, kSand, 8);
         p.Line(120, 80, 130, 160, 3, Color(0.4f, 0.3f, 0.25f));
         // A disc cut off below y = 82 makes the canopy, painted after the pole to cover its top.
         // The shader stripes it by x in steps of 16: 80 / 16 = 5 is odd and red, 96 / 16 = 6 is
         // even and white, up to 144 / 16 = 9, so both outer stripes are red.
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 120, 82, 40), y - 82); },
                [](float x, float) { return static_cast<int>(x / 16) % 2 ? Color(0.95f, 0.3f, 0.3f) : kWhite; });
         p.Sun(55, 55, 16, kSunYellow, 8);
       }},
      // Sea: rolling waves.
      {u"دریا",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         // Back to front: each wave fills everything below its edge, so the lower ones must come
         // later. Their lengths of 60, 50 and 70 differ, which keeps the crests from lining up.
         p.Wave(90, 8, 60, Color(0.3f, 0.65f, 0.95f));
         p.Wave(120, 9, 50, kWater);
         p.Wave(150, 10, 70, kWaterDark);
         p.Cloud(70, 50, 0.8f, kWhite);
         p.Line(140, 60, 150, 55, 2, Color(0.2f, 0.2f, 0.3f));
         p.Line(150, 55, 160, 60, 2, Color(0.2f, 0.2f, 0.3f));
       }},
      // Island: a palm on a round island in the sea.
      {u"جزیره",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Wave(130, 3, 40, kWater);
         p.Ellipse(100, 140, 55, 20, kSand);
         p.Palm(95, 132, 60, kGrassDark, kTrunk);
       }},
      // Forest: a crowd of pines.
      {u"جنگل",
       [](Picture& p) {
         p.Sky(Color(0.7f, 0.88f, 0.95f), Color(0.85f, 0.95f, 0.9f));
         p.Ground(150, kGrassDark);
         const Rgba pine = Color(0.12f, 0.45f, 0.25f), pine2 = Color(0.18f, 0.55f, 0.3f);
         // Painted from far to near. The trees whose base is lower on the picture come later and
         // overlap those behind them.
         p.Tree(45, 150, 80, pine2, kTrunk);
         p.Tree(155, 150, 85, pine2, kTrunk);
         p.Tree(75, 165, 100, pine, kTrunk);
         p.Tree(125, 168, 110, pine, kTrunk);
         p.Tree(100, 185, 90, pine2, kTrunk);
       }},
      // Mountains: snowy peaks.
      {u"کوهستان",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Tri(0, 170, 70, 60, 140, 170, Color(0.45f, 0.45f, 0.6f));
         p.Tri(60, 170, 130, 40, 200, 170, Color(0.35f, 0.36f, 0.52f));
         // Both caps match their mountain's slopes. This peak widens by 70 pixels over 130, so 28
         // below the summit it is about 15 to each side, the half width used here.
         p.Tri(115, 68, 130, 40, 145, 68, kWhite);
         p.Tri(58, 80, 70, 60, 82, 80, kWhite);
         p.Ground(160, kGrass, 6);
       }},
      // Tulip field: red tulips on green.
      {u"دشت لاله",
       [](Picture& p) {
         p.Sky(kSkyLow, Color(0.95f, 0.95f, 0.85f));
         p.Ground(120, kGrass, 5);
         for (int i = 0; i < 4; ++i) {
           // Four tulips 37 apart, alternating between y = 100 and y = 118. Stem, leaf and blossom
           // are all placed from this one point.
           const float x = 45 + 37 * static_cast<float>(i), y = 100 + 18 * static_cast<float>(i % 2);
           p.Line(x, y, x, y + 60, 3, kGrassDark);
           p.Leaf(x, y + 50, x + 16, y + 25, 6, kGrassDark);
           // The cup is a disc with its bottom cut flat 8 pixels below its centre. Three triangles
           // then add the petal tips, the lighter middle one last so that it stands in front.
           p.Fill([=](float px, float py) { return std::max(Circle(px, py, x, y, 13), py - y - 8); },
                  Color(0.9f, 0.15f, 0.25f));
           p.Tri(x - 13, y, x - 7, y - 20, x, y, Color(0.9f, 0.15f, 0.25f));
           p.Tri(x, y, x + 7, y - 20, x + 13, y, Color(0.9f, 0.15f, 0.25f));
           p.Tri(x - 6, y, x, y - 18, x + 6, y, Color(1, 0.3f, 0.35f));
         }
       }},
      // Pomegranate garden: a pomegranate with its crown and a leaf.
      {u"باغ انار",
       [](Picture& p) {
         p.Sky(Color(0.85f, 0.95f, 0.8f), Color(0.6f, 0.82f, 0.5f));
         p.Leaf(130, 60, 165, 40, 12, kGrassDark);
         p.Disc(100, 110, 50, Color(0.78f, 0.1f, 0.18f));
         p.Disc(85, 95, 14, Color(1, 0.45f, 0.45f, 0.6f));
         // Reaches down to y = 66 while the fruit's top is at y = 60, so the crown is joined to it
         // without a gap.
         p.Box(90, 50, 110, 66, 3, Color(0.6f, 0.08f, 0.14f));
         p.Tri(86, 50, 92, 38, 98, 52, Color(0.6f, 0.08f, 0.14f));
         p.Tri(102, 52, 108, 38, 114, 50, Color(0.6f, 0.08f, 0.14f));
       }},
      // Rose garden: a red rose.
      {u"گلستان",
       [](Picture& p) {
         p.Sky(Color(0.95f, 0.9f, 0.92f), Color(0.85f, 0.95f, 0.85f));
         p.Line(100, 120, 100, 185, 4, kGrassDark);
         p.Leaf(100, 160, 140, 140, 10, kGrassDark);
         p.Leaf(100, 150, 62, 130, 10, kGrassDark);
         p.Disc(100, 90, 38, Color(0.85f, 0.12f, 0.25f));
         // Whole rings that shift to the right as they shrink: (30 - r) * 0.15 gives 0.6, 2.25 and
         // 3.6 pixels. The uneven spacing suggests rolled petals instead of a target.
         for (const float r : {26.0f, 15.0f, 6.0f})
           p.Arc(100 + (30 - r) * 0.15f, 88, r, 2.2f, Color(0.55f, 0.05f, 0.15f), [](float, float) { return -1.0f; });
       }},
      // Narcissus: white petals round a yellow cup.
      {u"نرگس",
       [](Picture& p) {
         p.Sky(Color(0.55f, 0.78f, 0.95f), Color(0.7f, 0.88f, 0.98f));
         p.Line(100, 110, 100, 190, 4, kGrassDark);
         p.Leaf(100, 190, 70, 120, 7, kGrassDark);
         p.Flower(100, 85, 6, 26, 18, kWhite, Color(1, 0.75f, 0.15f));
         // Covers the flower's own heart, whose radius is 18 * 0.7 = 12.6, with a slightly larger
         // cup.
         p.Disc(100, 85, 14, Color(1, 0.65f, 0.1f));
       }},
      // Violet: a purple flower with a pale heart.
      {u"بنفشه",
       [](Picture& p) {
         p.Sky(Color(0.9f, 0.88f, 0.98f), Color(0.75f, 0.9f, 0.75f));
         p.Leaf(100, 170, 55, 130, 18, kGrassDark);
         p.Leaf(100, 170, 145, 130, 18, kGrassDark);
         // The turn of -kPi / 2 points one petal straight up. The heart has radius 22 * 0.7 =
         // 15.4, so the pale disc of 9 painted next leaves a yellow ring around it.
         p.Flower(100, 95, 5, 24, 22, Color(0.5f, 0.25f, 0.75f), Color(1, 0.9f, 0.4f), -kPi / 2);
         p.Disc(100, 95, 9, Color(1, 0.95f, 0.6f));
       }},
      // Jasmine: small white star flowers on dark leaves.
      {u"یاس",
       [](Picture& p) {
         p.Sky(Color(0.2f, 0.45f, 0.3f), Color(0.12f, 0.32f, 0.2f));
         for (const auto& [x, y] :
              std::array<std::pair<float, float>, 5>{{{70, 70}, {130, 80}, {100, 120}, {60, 140}, {145, 145}}})
           p.Flower(x, y, 5, 13, 10, kWhite, Color(1, 0.9f, 0.55f), 0.3f);
       }},
      // Acacia: a wide tree hung with pale flower clusters.
      {u"اقاقیا",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Ground(170, kGrass, 3);
         p.Box(93, 100, 107, 175, 4, kTrunk);
         p.Ellipse(100, 85, 70, 38, Color(0.3f, 0.6f, 0.3f));
         // Clusters hang from inside the crown to the same height. The crown ends at y = 123 in
         // the middle but near y = 112 at x = 50, so the outer ones show more of their length.
         for (int i = 0; i < 5; ++i) {
           const float x = 50 + 25 * static_cast<float>(i);
           p.Line(x, 100, x, 120, 6, Color(1, 0.97f, 0.85f));
         }
       }},
      // Cypress: a tall slim tree.
      {u"سرو",
       [](Picture& p) {
         p.Sky(Color(0.95f, 0.88f, 0.65f), Color(0.95f, 0.95f, 0.85f));
         p.Ground(170, Color(0.75f, 0.65f, 0.4f), 3);
         p.Box(96, 150, 104, 175, 2, kTrunk);
         p.Ellipse(100, 95, 26, 65, Color(0.12f, 0.4f, 0.25f));
         p.Ellipse(92, 90, 8, 45, Color(0.2f, 0.52f, 0.32f));
       }},
      // Plane tree: a broad round crown on a thick trunk.
      {u"چنار",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Ground(170, kGrass, 3);
         p.Box(88, 110, 112, 175, 6, kTrunk);
         p.Disc(70, 85, 34, Color(0.25f, 0.58f, 0.25f));
         p.Disc(130, 85, 34, Color(0.25f, 0.58f, 0.25f));
         p.Disc(100, 62, 40, Color(0.32f, 0.66f, 0.3f));
       }},
      // Vineyard: a bunch of grapes and its leaf.
      {u"تاکستان",
       [](Picture& p) {
         p.Sky(Color(0.95f, 0.92f, 0.75f), Color(0.8f, 0.9f, 0.6f));
         p.Leaf(100, 55, 145, 40, 16, kGrass);
         p.Line(100, 40, 100, 60, 3, kTrunk);
         const Rgba grape = Color(0.5f, 0.2f, 0.55f);
         // Rows of four, three, two and one, each centred on x = 100. Taking (3 - row) / 2 from i
         // centres a row: row 0 gives offsets of -33, -11, 11 and 33, and row 1 gives -22, 0 and
         // 22. Grapes are 22 wide, so those in a row just touch.
         for (int row = 0; row < 4; ++row)
           for (int i = 0; i <= 3 - row; ++i)
             p.Disc(100 + (static_cast<float>(i) - static_cast<float>(3 - row) / 2) * 22,
                    75 + 21 * static_cast<float>(row), 11, row % 2 ? grape : Color(0.58f, 0.26f, 0.62f));
       }},
      // Palm grove: two palms on the sand.
      {u"نخلستان",
       [](Picture& p) {
         p.Sky(Color(1, 0.85f, 0.6f), Color(1, 0.95f, 0.8f));
         p.Ground(160, kSand, 5);
         p.Palm(65, 165, 80, Color(0.2f, 0.5f, 0.25f), kTrunk);
         p.Palm(125, 170, 95, Color(0.25f, 0.58f, 0.28f), kTrunk);
       }},
      // Desert: dunes under a hot sun.
      {u"کویر",
       [](Picture& p) {
         p.Sky(Color(1, 0.78f, 0.45f), Color(1, 0.9f, 0.7f));
         p.Sun(135, 60, 20, Color(1, 0.95f, 0.6f), 10);
         // The x is divided directly, so one swell is 35 * 2 * pi, or about 220 pixels, longer
         // than the face is wide. The nearer dune comes second and is shifted by a phase of 2, so
         // the two crests do not run in parallel.
         p.Fill([](float x, float y) { return 120 + 18 * std::sin(x / 35) - y; }, Color(0.92f, 0.7f, 0.4f));
         p.Fill([](float x, float y) { return 150 + 14 * std::sin(x / 28 + 2) - y; }, Color(0.85f, 0.6f, 0.32f));
       }},
      // Poppy: a red flower with a black heart.
      {u"شقایق",
       [](Picture& p) {
         p.Sky(kGrass, kGrassDark);
         // A turn of an eighth of a circle sets the four petals on the diagonals. They are 64 wide
         // with centres about 40 apart, so they overlap broadly.
         p.Flower(100, 100, 4, 28, 32, Color(0.9f, 0.12f, 0.12f), Color(0.1f, 0.08f, 0.08f), kPi / 4);
         p.Disc(100, 100, 14, Color(0.1f, 0.08f, 0.08f));
       }},
      // Butterfly: four coloured wings.
      {u"پروانه",
       [](Picture& p) {
         p.Sky(Color(0.75f, 0.92f, 0.98f), Color(0.85f, 0.98f, 0.85f));
         // The wings mirror each other around x = 100 (70 and 130, then 78 and 122), so a change
         // on one side needs the same on the other. The upper pair meets at x = 100, and the body
         // painted later covers the seam.
         p.Ellipse(70, 80, 30, 26, Color(1, 0.55f, 0.15f));
         p.Ellipse(130, 80, 30, 26, Color(1, 0.55f, 0.15f));
         p.Ellipse(78, 125, 20, 18, Color(0.95f, 0.35f, 0.2f));
         p.Ellipse(122, 125, 20, 18, Color(0.95f, 0.35f, 0.2f));
         p.Disc(70, 80, 9, Color(1, 0.9f, 0.6f));
         p.Disc(130, 80, 9, Color(1, 0.9f, 0.6f));
         p.Line(100, 70, 100, 140, 6, Color(0.2f, 0.15f, 0.15f));
         p.Line(100, 70, 88, 48, 2, Color(0.2f, 0.15f, 0.15f));
         p.Line(100, 70, 112, 48, 2, Color(0.2f, 0.15f, 0.15f));
       }},
      // Swallow: a dark bird with a forked tail across the sky.
      {u"پرستو",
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
       }},
      // Sunset: a red sun sinking behind the sea.
      {u"غروب",
       [](Picture& p) {
         p.Sky(Color(0.45f, 0.2f, 0.5f), Color(1, 0.5f, 0.25f));
         p.Disc(100, 120, 38, Color(1, 0.35f, 0.2f));
         // The straight edge at the disc's centre hides its lower half, so this must follow the
         // sun. The three strokes below shrink from 40 to 30 to 20 pixels, like a reflection
         // fading towards the viewer.
         p.Ground(120, Color(0.25f, 0.12f, 0.35f));
         for (int i = 0; i < 3; ++i)
           p.Line(80 + 5 * static_cast<float>(i), 135 + 14 * static_cast<float>(i), 120 - 5 * static_cast<float>(i),
                  135 + 14 * static_cast<float>(i), 3, Color(1, 0.45f, 0.3f, 0.8f));
       }},
      // Moonlight: a crescent moon over the night.
      {u"مهتاب",
       [](Picture& p) {
         p.Sky(kNight, kNightLow);
         // Negating the second circle turns it inside out, so max() takes it away from the first
         // and leaves a crescent. The centres are about 23 apart, which leaves 45 - (40 - 23), or
         // roughly 28 pixels, at the thickest place.
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 90, 45), -Circle(x, y, 120, 78, 40)); },
                Color(1, 0.95f, 0.7f));
         p.Disc(150, 130, 3, kWhite);
         p.Disc(45, 60, 3, kWhite);
         p.Disc(60, 150, 2.5f, kWhite);
       }},
      // Star: one bright star among small ones.
      {u"ستاره",
       [](Picture& p) {
         p.Sky(Color(0.1f, 0.12f, 0.35f), Color(0.25f, 0.2f, 0.5f));
         p.Star(100, 105, 55, Color(1, 0.85f, 0.3f));
         for (const auto& [x, y] : std::array<std::pair<float, float>, 4>{{{40, 60}, {160, 55}, {50, 150}, {150, 155}}})
           p.Disc(x, y, 3, kWhite);
       }},
      // Galaxy: a spiral of stars.
      {u"کهکشان",
       [](Picture& p) {
         p.Sky(Color(0.05f, 0.03f, 0.15f), Color(0.15f, 0.05f, 0.3f));
         p.Disc(100, 100, 14, Color(1, 0.9f, 0.95f));
         for (int arm = 0; arm < 2; ++arm)
           for (int i = 0; i < 14; ++i) {
             // Runs from 0 to 1 over the 14 dots, hence the division by 13.
             const float t = static_cast<float>(i) / 13;
             // The second arm starts half a turn from the first. Along an arm the angle grows by
             // 2.6 * 1.5 / 2 = 1.95 times pi, nearly a full turn, while the radius goes from 14 to
             // 76 and the dots shrink from 6 to 2.5. The 0.8 on y below tilts the spiral.
             const float a = static_cast<float>(arm) * kPi + t * 2.6f * kPi / 2 * 1.5f;
             const float r = 14 + 62 * t;
             p.Disc(100 + r * std::cos(a), 100 + r * std::sin(a) * 0.8f, 6 - 3.5f * t,
                    Mix(Color(0.9f, 0.7f, 1), Color(0.5f, 0.6f, 1), t));
           }
       }},
      // Autumn: an orange leaf.
      {u"پاییز",
       [](Picture& p) {
         p.Sky(Color(1, 0.9f, 0.7f), Color(0.95f, 0.75f, 0.5f));
         p.Line(100, 120, 110, 175, 4, kTrunk);
         const Rgba leaf = Color(0.92f, 0.45f, 0.1f);
         // Five leaves share the point (100, 125) and fan out from it, so together they read as
         // one lobed leaf. The vein is painted last, on top of them.
         p.Leaf(100, 125, 100, 35, 24, leaf);
         p.Leaf(100, 125, 45, 70, 20, leaf);
         p.Leaf(100, 125, 155, 70, 20, leaf);
         p.Leaf(100, 125, 55, 130, 14, leaf);
         p.Leaf(100, 125, 145, 130, 14, leaf);
         p.Line(100, 125, 100, 50, 2, Color(0.7f, 0.3f, 0.05f));
       }},
      // Fall: a bare tree and falling brown leaves.
      {u"خزان",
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
       }},
      // Yalda night: a slice of watermelon under the longest night.
      {u"شب یلدا",
       [](Picture& p) {
         p.Sky(kNight, kNightLow);
         p.Disc(150, 50, 12, Color(1, 0.95f, 0.7f));
         // Rind, pale layer and flesh are discs around the same centre, all cut off above y = 90.
         // Painted from largest to smallest (68, 60, 55), they leave 8 pixels of green and 5 of
         // cream showing.
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 90, 68), 90 - y); },
                Color(0.15f, 0.55f, 0.2f));
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 90, 60), 90 - y); },
                Color(0.95f, 0.95f, 0.85f));
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 90, 55), 90 - y); },
                Color(0.92f, 0.2f, 0.25f));
         for (const auto& [x, y] :
              std::array<std::pair<float, float>, 5>{{{80, 105}, {100, 115}, {120, 105}, {90, 128}, {112, 128}}})
           p.Ellipse(x, y, 3, 5, Color(0.1f, 0.08f, 0.08f));
       }},
      // Snow: a snowflake.
      {u"برف",
       [](Picture& p) {
         p.Sky(Color(0.55f, 0.75f, 0.95f), Color(0.85f, 0.93f, 1));
         for (int i = 0; i < 6; ++i) {
           // Six arms at steps of 60 degrees. Each carries two side strokes that leave it 38
           // pixels from the centre, turned 0.8 radians (about 46 degrees) to either side, so they
           // point outwards.
           const float a = static_cast<float>(i) * kPi / 3;
           const float ex = 100 + 62 * std::cos(a), ey = 100 + 62 * std::sin(a);
           p.Line(100, 100, ex, ey, 5, kWhite);
           const float mx = 100 + 38 * std::cos(a), my = 100 + 38 * std::sin(a);
           p.Line(mx, my, mx + 18 * std::cos(a + 0.8f), my + 18 * std::sin(a + 0.8f), 4, kWhite);
           p.Line(mx, my, mx + 18 * std::cos(a - 0.8f), my + 18 * std::sin(a - 0.8f), 4, kWhite);
         }
         p.Disc(100, 100, 10, kWhite);
       }},
      // Winter: a snowman in the snow.
      {u"زمستان",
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
         // The scarf covers the place where the two balls overlap: the lower one starts at y = 100
         // and the upper one ends at y = 107. It comes after both for that reason.
         p.Box(78, 100, 122, 108, 3, Color(0.85f, 0.2f, 0.2f));
       }},
      // Nowruz: a goldfish in its bowl.
      {u"نوروز",
       [](Picture& p) {
         p.Sky(Color(0.98f, 0.92f, 0.8f), Color(0.9f, 0.85f, 0.7f));
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 110, 60), 65 - y); },
                Color(0.6f, 0.85f, 1, 0.9f));
         // The bowl is a circle cut off at y = 65, where it is about 40 pixels to each side. This
         // ellipse of 45 hides the straight cut and gives the water a surface. The fish must
         // follow, or the nearly opaque bowl would cover it.
         p.Ellipse(100, 65, 45, 7, Color(0.45f, 0.7f, 0.9f));
         p.Ellipse(95, 120, 24, 14, Color(1, 0.45f, 0.1f));
         p.Tri(115, 120, 138, 104, 138, 136, Color(1, 0.55f, 0.15f));
         p.Disc(84, 116, 3, Color(0.1f, 0.1f, 0.1f));
         p.Disc(70, 95, 4, Color(1, 1, 1, 0.8f));
       }},
      // Spring: green shoots sprouting from the earth.
      {u"بهار",
       [](Picture& p) {
         p.Sky(Color(0.8f, 0.95f, 0.75f), Color(0.95f, 1, 0.85f));
         p.Ground(145, Color(0.5f, 0.35f, 0.2f), 4);
         for (int i = 0; i < 5; ++i) {
           const float x = 55 + 22 * static_cast<float>(i);
           // Shoots alternate between tops at y = 80 and y = 92. Both leaves leave the stem at top
           // + 25, below its end at top + 18, so they seem to grow out of it.
           const float top = 80 + 12 * static_cast<float>(i % 2);
           p.Line(x, 150, x, top + 18, 3, kGrass);
           p.Leaf(x, top + 25, x - 18, top, 7, kGrass);
           p.Leaf(x, top + 25, x + 18, top, 7, Color(0.45f, 0.8f, 0.35f));
         }
       }},
      // Sun: the full sun with its rays.
      {u"خورشید",
       [](Picture& p) {
         p.Sky(Color(1, 0.75f, 0.3f), Color(1, 0.9f, 0.5f));
         p.Sun(100, 100, 38, Color(1, 0.95f, 0.55f), 12);
         // Leaves an 8-pixel pale border of the larger disc painted by Sun.
         p.Disc(100, 100, 30, Color(1, 0.82f, 0.2f));
       }},
      // Sky: white clouds in the blue.
      {u"آسمان",
       [](Picture& p) {
         p.Sky(Color(0.25f, 0.55f, 0.95f), Color(0.6f, 0.82f, 1));
         p.Cloud(75, 75, 1.1f, kWhite);
         p.Cloud(130, 125, 1.3f, Color(0.95f, 0.97f, 1));
         p.Line(60, 140, 70, 134, 2, Color(0.15f, 0.2f, 0.35f));
         p.Line(70, 134, 80, 140, 2, Color(0.15f, 0.2f, 0.35f));
       }},
      // Dew: drops on a leaf in the morning light.
      {u"شبنم",
       [](Picture& p) {
         p.Sky(Color(0.8f, 0.93f, 0.85f), Color(0.95f, 0.98f, 0.9f));
         p.Leaf(40, 160, 165, 45, 38, kGrass);
         p.Line(40, 160, 160, 50, 2.5f, kGrassDark);
         for (const auto& [x, y, r] :
              std::array<std::tuple<float, float, float>, 3>{{{80, 100, 11}, {118, 90, 8}, {105, 130, 9}}}) {
           p.Disc(x, y, r, Color(0.75f, 0.92f, 1, 0.9f));
           // The glint scales with the drop and sits up and to the left. Its far edge is about 0.8
           // r from the drop's centre, so it stays inside for all three sizes.
           p.Disc(x - r * 0.35f, y - r * 0.35f, r * 0.3f, kWhite);
         }
       }},
      // Water lily: a pink flower on a round leaf.
      {u"نیلوفر",
       [](Picture& p) {
         p.Sky(kWater, kWaterDark);
         // A flat ellipse with a wedge taken out by the negated triangle, which opens from the
         // centre to the right edge. The ellipse formula is the one Picture uses, written out here
         // because the wedge has to be combined with it in one shape.
         p.Fill(
             [](float x, float y) {
               return std::max((std::hypot((x - 100) / 70, (y - 135) / 28) - 1) * 28,
                               -Triangle(x, y, 100, 135, 170, 120, 170, 150));
             },
             kGrass);
         for (int i = 0; i < 7; ++i) {
           // Seven angles from -pi to 0, both ends included, which is the upper half as y points
           // down. The petals reach 42 sideways but 30 upwards, for a flattened bloom. The front
           // petal and the heart come afterwards and cover the roots.
           const float a = -kPi + kPi * static_cast<float>(i) / 6;
           p.Leaf(100, 115, 100 + 42 * std::cos(a), 115 + 30 * std::sin(a), 11, Color(1, 0.62f, 0.78f));
         }
         p.Leaf(100, 118, 100, 70, 12, Color(1, 0.75f, 0.86f));
         p.Disc(100, 112, 8, Color(1, 0.85f, 0.3f));
       }},
      // Pearl: a white pearl in an open shell.
      {u"مروارید",
       [](Picture& p) {
         p.Sky(Color(0.2f, 0.35f, 0.6f), Color(0.12f, 0.22f, 0.45f));
         // Two half shells meet at y = 128. The upper circle is centred 8 pixels above that line
         // but is still 61.5 wide to each side there, against 62 for the lower one, so the outline
         // has no visible step. The pearl comes later and covers the middle of the seam.
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 120, 62), y - 128); },
                Color(0.9f, 0.75f, 0.8f));
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 128, 62), 128 - y); },
                Color(0.8f, 0.62f, 0.7f));
         p.Disc(100, 112, 22, Color(0.97f, 0.96f, 0.98f));
         p.Disc(93, 105, 7, kWhite);
       }},
      // Shell: a fan-ribbed seashell on the sand.
      {u"صدف",
       [](Picture& p) {
         p.Sky(Color(0.55f, 0.85f, 0.95f), Color(0.95f, 0.88f, 0.65f));
         p.Ground(150, kSand, 4);
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 140, 60), y - 140); }, Color(1, 0.7f, 0.55f));
         for (int i = 0; i < 7; ++i) {
           // The added half step centres each rib in its seventh of the half circle, so none runs
           // along the flat edge; the first is about 13 degrees above it. A rib ends 58.5 pixels
           // out with its round end, inside the shell's 60.
           const float a = -kPi + kPi * (static_cast<float>(i) + 0.5f) / 7;
           p.Line(100, 140, 100 + 56 * std::cos(a), 140 + 56 * std::sin(a), 2.5f, Color(0.85f, 0.45f, 0.35f));
         }
         p.Box(85, 138, 115, 152, 5, Color(1, 0.65f, 0.5f));
       }},
      // Coral: red branches under the sea.
      {u"مرجان",
       [](Picture& p) {
         p.Sky(Color(0.15f, 0.6f, 0.75f), Color(0.1f, 0.35f, 0.6f));
         p.Ground(170, kSand, 3);
         const Rgba coral = Color(0.95f, 0.35f, 0.35f);
         // Branches start on a stroke already painted, such as (65, 105) and (138, 90). The round
         // ends then close the joints, and the half widths fall from 7 to 5 towards the tips.
         p.Line(100, 175, 100, 95, 7, coral);
         p.Line(100, 140, 65, 105, 6, coral);
         p.Line(65, 105, 60, 70, 5, coral);
         p.Line(100, 125, 138, 90, 6, coral);
         p.Line(138, 90, 145, 62, 5, coral);
         p.Line(100, 95, 90, 60, 5, coral);
         p.Disc(150, 130, 5, Color(0.8f, 0.95f, 1, 0.7f));
         p.Disc(45, 140, 4, Color(0.8f, 0.95f, 1, 0.7f));
       }},
      // Turquoise: a blue-green gem in a silver ring.
      {u"فیروزه",
       [](Picture& p) {
         p.Sky(Color(0.95f, 0.92f, 0.85f), Color(0.85f, 0.8f, 0.7f));
         // Keeps the part below y = 80, leaving the band open at the top. The setting and the gem,
         // centred on y = 78, cover the two cut ends.
         p.Arc(100, 120, 42, 7, Color(0.75f, 0.76f, 0.8f), [](float, float y) { return 80 - y; });
         p.Ellipse(100, 78, 30, 24, Color(0.6f, 0.62f, 0.68f));
         p.Ellipse(100, 78, 25, 19, Color(0.25f, 0.8f, 0.78f));
         p.Ellipse(92, 72, 7, 5, Color(0.7f, 0.98f, 0.95f));
       }},
      // Ruby: a red cut gem.
      {u"یاقوت",
       [](Picture& p) {
         p.Sky(Color(0.25f, 0.12f, 0.2f), Color(0.45f, 0.15f, 0.25f));
         p.Tri(50, 85, 150, 85, 100, 160, Color(0.75f, 0.05f, 0.15f));
         // This box and the two triangles after it share one colour and the heights 60 to 86.
         // Together they form a band that widens from 62-138 at the top to 44-156 at the bottom.
         p.Box(62, 60, 138, 86, 2, Color(0.9f, 0.15f, 0.25f));
         p.Tri(62, 60, 80, 86, 44, 86, Color(0.9f, 0.15f, 0.25f));
         p.Tri(138, 60, 156, 86, 120, 86, Color(0.9f, 0.15f, 0.25f));
         p.Tri(80, 86, 120, 86, 100, 150, Color(0.95f, 0.3f, 0.4f));
         p.Disc(80, 70, 5, Color(1, 0.8f, 0.85f));
       }},
      // Emerald: a green gem cut square.
      {u"زمرد",
       [](Picture& p) {
         p.Sky(Color(0.92f, 0.95f, 0.9f), Color(0.75f, 0.85f, 0.75f));
         p.Box(55, 55, 145, 145, 14, Color(0.05f, 0.5f, 0.3f));
         p.Box(72, 72, 128, 128, 6, Color(0.15f, 0.72f, 0.45f));
         p.Line(55, 55, 72, 72, 2, Color(0.5f, 0.9f, 0.7f));
         p.Line(145, 55, 128, 72, 2, Color(0.5f, 0.9f, 0.7f));
         p.Disc(85, 85, 6, Color(0.8f, 1, 0.9f));
       }},
      // Amber: a golden drop with a leaf caught in it.
      {u"کهربا",
       [](Picture& p) {
         p.Sky(Color(0.35f, 0.22f, 0.12f), Color(0.5f, 0.32f, 0.15f));
         p.Disc(100, 118, 45, Color(0.95f, 0.6f, 0.1f));
         // The triangle's base at y = 100 runs from 62 to 138, where the disc is already about 41
         // pixels to each side of the centre. Its corners are therefore hidden in the disc, and
         // the two shapes make one drop.
         p.Tri(100, 40, 62, 100, 138, 100, Color(0.95f, 0.6f, 0.1f));
         p.Leaf(85, 130, 115, 105, 8, Color(0.6f, 0.35f, 0.05f));
         p.Disc(85, 95, 8, Color(1, 0.85f, 0.5f));
       }},
      // Crystal: a cluster of clear pointed crystals.
      {u"بلور",
       [](Picture& p) {
         p.Sky(Color(0.3f, 0.25f, 0.5f), Color(0.55f, 0.45f, 0.75f));
         p.Ground(160, Color(0.4f, 0.35f, 0.5f), 3);
         for (const auto& [x, h, w] :
              std::array<std::tuple<float, float, float>, 3>{{{75, 80, 16}, {100, 110, 20}, {128, 75, 15}}}) {
           // Each entry is centre, height and half width, standing on y = 165. For a height of 110
           // the body starts at y = 75, and the point painted next starts at 76 and rises to 50.
           // That one pixel of overlap avoids a gap between them.
           p.Box(x - w, 165 - h + 20, x + w, 165, 2, Color(0.75f, 0.85f, 1, 0.9f));
           p.Tri(x - w, 165 - h + 21, x + w, 165 - h + 21, x, 165 - h - 5, Color(0.88f, 0.94f, 1));
           p.Line(x - w * 0.4f, 165 - h + 25, x - w * 0.4f, 160, 2, kWhite);
         }
       }},
      // Mirror: an oval glass in a gilded frame.
      {u"آیینه",
       [](Picture& p) {
         p.Sky(Color(0.6f, 0.35f, 0.4f), Color(0.45f, 0.22f, 0.3f));
         p.Ellipse(100, 95, 46, 60, Color(0.95f, 0.75f, 0.3f));
         p.Ellipse(100, 95, 37, 51, Color(0.75f, 0.88f, 0.95f));
         p.Line(80, 70, 95, 55, 4, Color(1, 1, 1, 0.8f));
         p.Line(85, 90, 108, 65, 3, Color(1, 1, 1, 0.6f));
         p.Box(92, 152, 108, 175, 4, Color(0.95f, 0.75f, 0.3f));
       }},
      // Lantern: a lit lantern with its handle.
      {u"فانوس",
       [](Picture& p) {
         p.Sky(kNight, kNightLow);
         // The glow is mostly transparent and comes before the lantern, so it tints just the night
         // behind it. The lamp and the candle below use the same order.
         p.Disc(100, 110, 55, Color(1, 0.8f, 0.3f, 0.2f));
         p.Arc(100, 55, 16, 3, Color(0.3f, 0.3f, 0.35f), [](float, float y) { return y - 55; });
         p.Box(78, 60, 122, 72, 4, Color(0.3f, 0.3f, 0.35f));
         p.Box(82, 72, 118, 140, 8, Color(1, 0.85f, 0.45f));
         p.Ellipse(100, 108, 8, 16, Color(1, 0.6f, 0.15f));
         p.Box(76, 140, 124, 152, 4, Color(0.3f, 0.3f, 0.35f));
       }},
      // Lamp: an oil lamp with its flame.
      {u"چراغ",
       [](Picture& p) {
         p.Sky(Color(0.2f, 0.12f, 0.3f), Color(0.35f, 0.2f, 0.35f));
         p.Disc(125, 85, 40, Color(1, 0.8f, 0.3f, 0.18f));
         p.Ellipse(95, 130, 50, 22, Color(0.8f, 0.55f, 0.2f));
         p.Tri(120, 118, 150, 105, 140, 125, Color(0.8f, 0.55f, 0.2f));
         p.Arc(45, 128, 14, 4, Color(0.8f, 0.55f, 0.2f), [](float x, float) { return x - 48; });
         p.Box(80, 148, 110, 160, 4, Color(0.65f, 0.42f, 0.15f));
         p.Ellipse(146, 92, 7, 14, Color(1, 0.65f, 0.15f));
         p.Ellipse(146, 96, 3, 7, Color(1, 0.95f, 0.6f));
       }},
      // Candle: a white candle with its flame.
      {u"شمع",
       [](Picture& p) {
         p.Sky(Color(0.15f, 0.1f, 0.25f), Color(0.3f, 0.18f, 0.35f));
         p.Disc(100, 60, 35, Color(1, 0.8f, 0.3f, 0.2f));
         p.Box(82, 85, 118, 170, 6, Color(0.97f, 0.95f, 0.88f));
         p.Line(100, 85, 100, 76, 2, Color(0.2f, 0.2f, 0.2f));
         p.Ellipse(100, 62, 9, 17, Color(1, 0.65f, 0.15f));
         p.Ellipse(100, 66, 4, 8, Color(1, 0.95f, 0.6f));
         p.Ellipse(100, 172, 35, 7, Color(0.75f, 0.6f, 0.4f));
       }},
      // Caravan: camels walking across the dunes.
      {u"کاروان",
       [](Picture& p) {
         p.Sky(Color(1, 0.75f, 0.45f), Color(1, 0.88f, 0.65f));
         p.Ground(145, Color(0.9f, 0.68f, 0.38f), 6);
         const Rgba camel = Color(0.45f, 0.28f, 0.15f);
         // Each camel is placed from its cx alone, so the same figure appears twice, 65 pixels
         // apart. The legs start at y = 120, inside the body, so they join it.
         for (const float cx : {70.0f, 135.0f}) {
           p.Ellipse(cx, 115, 24, 11, camel);
           p.Disc(cx - 5, 103, 10, camel);
           p.Line(cx + 20, 112, cx + 30, 92, 4, camel);
           p.Ellipse(cx + 33, 90, 7, 4, camel);
           for (const float leg : {-14.0f, -4.0f, 8.0f, 16.0f}) p.Line(cx + leg, 120, cx + leg, 143, 2.5f, camel);
         }
       }},
      // Caravanserai: a brick gate with its arch.
      {u"کاروانسرا",
       [](Picture& p) {
         p.Sky(Color(0.6f, 0.8f, 0.95f), Color(0.9f, 0.9f, 0.8f));
         p.Ground(160, Color(0.85f, 0.7f, 0.45f));
         p.Box(35, 75, 165, 165, 2, Color(0.8f, 0.55f, 0.35f));
         p.Box(30, 68, 170, 80, 2, Color(0.7f, 0.45f, 0.28f));
         // min() joins two shapes, as a point inside either one counts. The circle's radius of 20
         // is half the door's width and its centre lies on the box's top edge, so the sides run
         // into the arch without a corner.
         p.Fill([](float x,
                   float y) { return std::min(RoundedRect(x, y, 80, 115, 120, 166, 0), Circle(x, y, 100, 115, 20)); },
                Color(0.35f, 0.22f, 0.15f));
         for (const float x : {52.0f, 148.0f})
           p.Fill(
               [=](float px, float py) {
                 return std::min(RoundedRect(px, py, x - 8, 105, x + 8, 130, 0), Circle(px, py, x, 105, 8));
               },
               Color(0.45f, 0.3f, 0.2f));
       }},
      // Castle: walls and towers with battlements.
      {u"قلعه",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Ground(160, kGrass, 4);
         const Rgba stone = Color(0.6f, 0.6f, 0.65f), dark = Color(0.45f, 0.45f, 0.52f);
         p.Box(55, 95, 145, 165, 0, stone);
         p.Box(35, 70, 65, 165, 0, dark);
         p.Box(135, 70, 165, 165, 0, dark);
         // Battlements reach 2 pixels into the towers, whose tops are at y = 70, and those of the
         // wall reach 1 pixel into it. The overlap keeps gaps from showing below them.
         for (const float x : {35.0f, 55.0f, 135.0f, 155.0f}) p.Box(x, 60, x + 10, 72, 0, dark);
         for (const float x : {60.0f, 80.0f, 100.0f, 120.0f}) p.Box(x, 86, x + 12, 96, 0, stone);
         p.Fill([](float x,
                   float y) { return std::min(RoundedRect(x, y, 88, 130, 112, 166, 0), Circle(x, y, 100, 130, 12)); },
                Color(0.3f, 0.2f, 0.15f));
         p.Tri(150, 40, 150, 60, 168, 48, Color(0.9f, 0.25f, 0.25f));
         p.Line(150, 40, 150, 62, 1.5f, Color(0.3f, 0.3f, 0.3f));
       }},
      // Tower: a tall brick minaret.
      {u"برج",
       [](Picture& p) {
         p.Sky(Color(0.95f, 0.78f, 0.55f), Color(0.98f, 0.9f, 0.75f));
         p.Ground(170, Color(0.85f, 0.7f, 0.45f));
         p.Fill(
             [](float x, float y) {
               // The sides spread by 0.08 of a pixel for each step down: 16 to each side at y = 50
               // and about 26 at y = 172. The inner max() cuts the tower off above and below those
               // heights.
               return std::max(std::abs(x - 100) - (16 + (y - 50) * 0.08f), std::max(50 - y, y - 172));
             },
             Color(0.78f, 0.5f, 0.3f));
         p.Box(78, 62, 122, 74, 4, Color(0.3f, 0.6f, 0.7f));
         p.Tri(86, 62, 100, 32, 114, 62, Color(0.3f, 0.6f, 0.7f));
         for (const float y : {95.0f, 120.0f, 145.0f}) p.Line(86, y, 114, y, 2, Color(0.6f, 0.35f, 0.2f));
       }},
      // Bazaar: a row of domes over shop arches.
      {u"بازار",
       [](Picture& p) {
         p.Sky(Color(0.55f, 0.8f, 0.95f), Color(0.85f, 0.92f, 0.95f));
         p.Box(20, 110, 180, 170, 0, Color(0.85f, 0.65f, 0.4f));
         // One dome and one arch for each x. The domes are discs cut off below y = 110, and the
         // arches join a box with a circle of half its width.
         for (const float x : {45.0f, 100.0f, 155.0f}) {
           p.Fill([=](float px, float py) { return std::max(Circle(px, py, x, 110, 26), py - 110); },
                  Color(0.2f, 0.55f, 0.75f));
           p.Fill(
               [=](float px, float py) {
                 return std::min(RoundedRect(px, py, x - 13, 135, x + 13, 171, 0), Circle(px, py, x, 135, 13));
               },
               Color(0.45f, 0.28f, 0.15f));
         }
         // Comes last because it covers the straight bottoms of all three domes.
         p.Box(18, 104, 182, 112, 2, Color(0.7f, 0.5f, 0.3f));
       }},
      // Garden alley: a lane between garden walls under trees.
      {u"کوچه باغ",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         // The lane is 8 pixels to each side at y = 80 and almost 51 at y = 175. The walls painted
         // next use the same slope of 0.45 and the same 92 and 108 at y = 80, so their inner edges
         // fall on the lane's edges. Change the numbers in all three together.
         p.Fill([](float x, float y) { return std::max(std::abs(x - 100) - (8 + (y - 80) * 0.45f), 80 - y); },
                Color(0.85f, 0.75f, 0.55f));
         p.Fill([](float x, float y) { return std::max(x - (92 - (y - 80) * 0.45f), std::max(75 - y, y - 175)); },
                Color(0.75f, 0.6f, 0.45f));
         p.Fill([](float x, float y) { return std::max((108 + (y - 80) * 0.45f) - x, std::max(75 - y, y - 175)); },
                Color(0.7f, 0.55f, 0.4f));
         p.Disc(50, 60, 30, Color(0.3f, 0.62f, 0.3f));
         p.Disc(150, 60, 30, Color(0.3f, 0.62f, 0.3f));
         p.Disc(100, 45, 20, Color(0.35f, 0.68f, 0.32f));
       }},
      // Pool: a blue garden pool with its tiled rim.
      {u"حوض",
       [](Picture& p) {
         p.Sky(Color(0.75f, 0.88f, 0.7f), Color(0.55f, 0.75f, 0.5f));
         p.Box(35, 80, 165, 160, 10, Color(0.55f, 0.8f, 0.85f));
         p.Box(45, 90, 155, 150, 6, Color(0.2f, 0.55f, 0.85f));
         p.Line(60, 110, 90, 110, 2, Color(0.6f, 0.85f, 1, 0.8f));
         p.Line(110, 130, 140, 130, 2, Color(0.6f, 0.85f, 1, 0.8f));
         p.Ellipse(120, 115, 8, 5, Color(1, 0.5f, 0.15f));
       }},
      // Fountain: water rising and falling into a basin.
      {u"فواره",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         const Rgba water = Color(0.6f, 0.85f, 1);
         p.Line(100, 130, 100, 55, 5, water);
         // The ring's centre is 22 pixels left of the jet, which is also its radius, so it just
         // reaches the jet. The condition on x stops the band at the jet's middle, and the next
         // line mirrors it on the right.
         p.Arc(78, 70, 22, 3.5f, water, [](float x, float y) { return std::max(y - 110, x - 100); });
         p.Arc(122, 70, 22, 3.5f, water, [](float x, float y) { return std::max(y - 110, 100 - x); });
         p.Ellipse(100, 140, 60, 16, Color(0.7f, 0.7f, 0.75f));
         p.Ellipse(100, 136, 52, 10, kWater);
         p.Box(88, 150, 112, 175, 3, Color(0.65f, 0.65f, 0.7f));
       }},
      // Pigeon: a grey dove with its wing raised.
      {u"کبوتر",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         const Rgba grey = Color(0.75f, 0.77f, 0.85f);
         p.Ellipse(100, 115, 40, 24, grey);
         p.Disc(65, 95, 16, grey);
         p.Tri(52, 95, 40, 99, 52, 101, Color(0.95f, 0.6f, 0.2f));
         p.Disc(62, 92, 3, Color(0.1f, 0.1f, 0.1f));
         p.Tri(100, 105, 150, 45, 135, 110, Color(0.62f, 0.64f, 0.75f));
         p.Tri(135, 110, 170, 105, 140, 128, grey);
         p.Line(95, 138, 92, 155, 2, Color(0.9f, 0.45f, 0.3f));
         p.Line(110, 138, 113, 155, 2, Color(0.9f, 0.45f, 0.3f));
       }},
      // Canary: a small yellow bird on a branch.
      {u"قناری",
       [](Picture& p) {
         p.Sky(Color(0.7f, 0.9f, 0.85f), Color(0.85f, 0.95f, 0.9f));
         p.Line(30, 145, 175, 135, 5, kTrunk);
         const Rgba yellow = Color(1, 0.85f, 0.15f);
         p.Ellipse(100, 110, 30, 24, yellow);
         p.Disc(80, 85, 17, yellow);
         p.Tri(64, 84, 52, 88, 64, 92, Color(0.95f, 0.55f, 0.15f));
         p.Disc(77, 82, 3, Color(0.1f, 0.1f, 0.1f));
         p.Tri(105, 100, 140, 108, 110, 125, Color(0.95f, 0.72f, 0.1f));
         p.Tri(126, 118, 155, 132, 130, 128, yellow);
       }},
      // Deer: a deer with its antlers.
      {u"آهو",
       [](Picture& p) {
         p.Sky(Color(0.85f, 0.92f, 0.8f), Color(0.7f, 0.85f, 0.6f));
         p.Ground(165, kGrass, 3);
         const Rgba coat = Color(0.72f, 0.45f, 0.22f);
         p.Ellipse(100, 120, 38, 18, coat);
         p.Line(75, 112, 62, 78, 7, coat);
         p.Ellipse(58, 72, 12, 9, coat);
         for (const float leg : {72.0f, 85.0f, 115.0f, 128.0f}) p.Line(leg, 130, leg, 163, 3.5f, coat);
         p.Line(60, 64, 52, 38, 2.5f, Color(0.45f, 0.3f, 0.18f));
         p.Line(55, 48, 44, 42, 2.5f, Color(0.45f, 0.3f, 0.18f));
         p.Line(64, 64, 72, 40, 2.5f, Color(0.45f, 0.3f, 0.18f));
         p.Line(69, 50, 80, 44, 2.5f, Color(0.45f, 0.3f, 0.18f));
         p.Disc(110, 115, 3, Color(1, 0.95f, 0.85f));
         p.Disc(95, 120, 3, Color(1, 0.95f, 0.85f));
       }},
      // Gazelle: a slim gazelle leaping in the desert.
      {u"غزال",
       [](Picture& p) {
         p.Sky(Color(1, 0.85f, 0.6f), Color(1, 0.93f, 0.78f));
         p.Ground(160, Color(0.9f, 0.72f, 0.45f), 5);
         const Rgba coat = Color(0.85f, 0.6f, 0.3f);
         p.Ellipse(100, 100, 36, 14, coat);
         p.Line(128, 94, 145, 68, 5, coat);
         p.Ellipse(150, 64, 10, 7, coat);
         p.Line(147, 58, 140, 32, 2, Color(0.3f, 0.2f, 0.12f));
         p.Line(152, 58, 148, 32, 2, Color(0.3f, 0.2f, 0.12f));
         p.Line(125, 106, 150, 128, 3, coat);
         p.Line(118, 108, 138, 135, 3, coat);
         p.Line(78, 105, 52, 122, 3, coat);
         p.Line(72, 102, 45, 112, 3, coat);
         p.Ellipse(100, 104, 30, 5, Color(1, 0.95f, 0.85f));
       }},
      // Peacock: a fanned tail of eyes behind a blue bird.
      {u"طاووس",
       [](Picture& p) {
         p.Sky(Color(0.2f, 0.45f, 0.35f), Color(0.12f, 0.32f, 0.25f));
         for (int i = 0; i < 9; ++i) {
           // Nine feathers, 20 degrees apart, from 10 degrees above the left side to 10 above the
           // right. Their tips are about 21 pixels apart while the eyes are 24 wide, so each eye
           // slightly covers the one before it.
           const float a = -kPi + kPi * (static_cast<float>(i) + 0.5f) / 9;
           const float x = 100 + 62 * std::cos(a), y = 135 + 62 * std::sin(a);
           p.Line(100, 135, x, y, 3, Color(0.3f, 0.65f, 0.35f));
           p.Disc(x, y, 12, Color(0.2f, 0.7f, 0.45f));
           p.Disc(x, y, 7, Color(0.15f, 0.4f, 0.8f));
           p.Disc(x, y, 3, Color(1, 0.85f, 0.3f));
         }
         // Follows the feathers so that the body hides the point (100, 135), where they all meet.
         p.Ellipse(100, 130, 14, 26, Color(0.1f, 0.35f, 0.75f));
         p.Disc(100, 98, 10, Color(0.1f, 0.4f, 0.8f));
         p.Tri(100, 92, 96, 102, 104, 102, Color(0.95f, 0.75f, 0.2f));
       }},
      // Simurgh: a great bird with flaming wings.
      {u"سیمرغ",
       [](Picture& p) {
         p.Sky(Color(0.35f, 0.15f, 0.4f), Color(0.75f, 0.3f, 0.25f));
         const Rgba fire = Color(1, 0.55f, 0.15f), gold = Color(1, 0.85f, 0.3f);
         p.Tri(100, 100, 25, 55, 60, 120, fire);
         p.Tri(100, 100, 175, 55, 140, 120, fire);
         p.Tri(100, 100, 40, 85, 70, 130, gold);
         p.Tri(100, 100, 160, 85, 130, 130, gold);
         p.Ellipse(100, 110, 14, 28, Color(0.9f, 0.3f, 0.15f));
         p.Disc(100, 78, 11, Color(0.9f, 0.3f, 0.15f));
         p.Tri(92, 168, 100, 130, 108, 168, fire);
         p.Tri(98, 70, 100, 55, 106, 70, gold);
       }},
      // Phoenix: a bird of fire rising from its flames.
      {u"ققنوس",
       [](Picture& p) {
         p.Sky(Color(0.2f, 0.08f, 0.2f), Color(0.6f, 0.15f, 0.1f));
         const Rgba flame = Color(1, 0.45f, 0.1f), gold = Color(1, 0.8f, 0.25f);
         for (int i = 0; i < 5; ++i) {
           // Flames stand 25 apart with bases 28 wide, so they overlap into one fire. Their tips
           // alternate between y = 140 and y = 130.
           const float x = 50 + 25 * static_cast<float>(i);
           p.Tri(x - 14, 180, x + 14, 180, x, 140 - 10 * static_cast<float>(i % 2), flame);
         }
         p.Tri(100, 95, 35, 40, 75, 120, gold);
         p.Tri(100, 95, 165, 40, 125, 120, gold);
         p.Ellipse(100, 105, 12, 26, flame);
         p.Disc(100, 75, 10, flame);
       }},
      // Falcon: a grey falcon diving with folded wings.
      {u"شاهین",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         const Rgba grey = Color(0.4f, 0.42f, 0.5f);
         p.Tri(70, 60, 130, 150, 150, 120, grey);
         p.Tri(70, 60, 60, 130, 120, 150, Color(0.5f, 0.52f, 0.6f));
         p.Disc(68, 58, 12, grey);
         p.Tri(58, 60, 52, 70, 62, 66, kSunYellow);
         p.Disc(66, 55, 2.5f, kNight);
       }},
      // Pine: a tall evergreen of three tiers on a snowy slope.
      {u"کاج",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Ground(160, kWhite, 5);
         for (int i = 0; i < 3; ++i) {
           // Each tier is 55 high but starts 32 below the last, so tiers overlap by 23 pixels and
           // no sky shows between them. The half width at the foot grows from 40 to 48 to 56.
           const float top = 40 + 32 * static_cast<float>(i);
           p.Tri(100, top, 60 - 8 * static_cast<float>(i), top + 55, 140 + 8 * static_cast<float>(i), top + 55,
                 kGrassDark);
         }
         p.Box(93, 150, 107, 170, 2, kTrunk);
       }},
      // Weeping willow: long green strands hanging over a pond.
      {u"بید مجنون",
       [](Picture& p) {
         p.Sky(Color(0.75f, 0.9f, 0.95f), Color(0.9f, 0.97f, 0.95f));
         p.Ground(165, kWater);
         p.Box(94, 90, 106, 168, 3, kTrunk);
         p.Ellipse(100, 80, 55, 30, kGrass);
         for (int i = 0; i < 7; ++i) {
           const float x = 55 + 15 * static_cast<float>(i);
           // Strands start inside the crown and end at y = 150, 144 or 138 in turn, which keeps
           // the lower edge uneven.
           p.Line(x, 85, x + 3, 150 - 6 * static_cast<float>(i % 3), 4, kGrass);
         }
       }},
      // Red rose: one bloom on a thorny stem.
      {u"گل سرخ",
       [](Picture& p) {
         p.Sky(Color(1, 0.92f, 0.9f), Color(1, 0.97f, 0.95f));
         p.Line(100, 100, 100, 180, 4, kGrassDark);
         p.Leaf(100, 140, 135, 125, 10, kGrass);
         p.Leaf(100, 155, 65, 140, 10, kGrass);
         p.Disc(100, 80, 32, Color(0.8f, 0.1f, 0.15f));
         p.Arc(100, 80, 18, 4, Color(0.6f, 0.05f, 0.1f), [](float, float) { return -1.0f; });
         p.Disc(100, 80, 8, Color(0.65f, 0.05f, 0.12f));
       }},
      // Wheat field: golden ears swaying under the sun.
      {u"گندمزار",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Sun(150, 55, 16, kSunYellow, 8);
         p.Ground(140, Color(0.9f, 0.72f, 0.25f), 4);
         for (int i = 0; i < 6; ++i) {
           const float x = 40 + 24 * static_cast<float>(i);
           // The stem leans 4 pixels to the right, and the ear is placed at x + 4 to cover its
           // upper end.
           p.Line(x, 175, x + 4, 105, 2.5f, Color(0.8f, 0.6f, 0.2f));
           p.Ellipse(x + 4, 100, 6, 16, Color(0.95f, 0.78f, 0.3f));
         }
       }},
      // Olive: a silver-green branch with dark olives.
      {u"زیتون",
       [](Picture& p) {
         p.Sky(Color(0.92f, 0.95f, 0.85f), Color(0.97f, 0.98f, 0.92f));
         p.Line(30, 140, 170, 70, 5, kTrunk);
         for (int i = 0; i < 5; ++i) {
           // These points lie on the branch itself, which climbs 70 pixels over 140: x = 50 gives
           // y = 130 and each step of 26 lifts it by 13. If the branch moves, this formula has to
           // follow.
           const float x = 50 + 26 * static_cast<float>(i), y = 130 - 13 * static_cast<float>(i);
           p.Leaf(x, y, x + 14, y - 35, 8, Color(0.5f, 0.62f, 0.4f));
           p.Leaf(x, y, x + 22, y + 25, 8, Color(0.55f, 0.68f, 0.45f));
         }
         p.Ellipse(85, 130, 9, 12, Color(0.3f, 0.3f, 0.2f));
         p.Ellipse(125, 110, 9, 12, Color(0.35f, 0.4f, 0.15f));
       }},
      // Fig: a purple fig cut open beside a whole one.
      {u"انجیر",
       [](Picture& p) {
         p.Sky(Color(0.95f, 0.9f, 0.8f), Color(0.98f, 0.95f, 0.88f));
         p.Disc(75, 115, 35, Color(0.45f, 0.2f, 0.4f));
         p.Tri(75, 60, 65, 85, 85, 85, Color(0.45f, 0.2f, 0.4f));
         p.Disc(130, 120, 35, Color(0.45f, 0.2f, 0.4f));
         p.Disc(130, 120, 28, Color(0.95f, 0.5f, 0.45f));
         for (int i = 0; i < 8; ++i) {
           // Eight seeds evenly round the cut, 14 pixels from its centre and so halfway to the
           // edge of the flesh.
           const float a = 2 * kPi * static_cast<float>(i) / 8;
           p.Disc(130 + 14 * std::cos(a), 120 + 14 * std::sin(a), 3, Color(0.95f, 0.85f, 0.6f));
         }
       }},
      // Rice paddy: terraces of water and green shoots.
      {u"شالیزار",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         for (int i = 0; i < 3; ++i) {
           // Terraces at y = 95, 125 and 155, each filling everything below its edge. Going from
           // top to bottom lets the next terrace cover the rest of the one before, and the shoots
           // of a row are painted before that happens.
           const float level = 95 + 30 * static_cast<float>(i);
           p.Ground(level, i % 2 ? kWater : Color(0.4f, 0.65f, 0.85f));
           for (int j = 0; j < 7; ++j) {
             const float x = 30 + 24 * static_cast<float>(j);
             p.Line(x, level + 12, x + 3, level - 2, 2, kGrass);
           }
         }
       }},
      // Peak: a snow-capped summit above the clouds.
      {u"قله",
       [](Picture& p) {
         p.Sky(Color(0.35f, 0.6f, 0.95f), kSkyLow);
         p.Tri(100, 40, 20, 170, 180, 170, Color(0.45f, 0.42f, 0.5f));
         // The cap follows the mountain's slopes: 80 pixels over 130 down gives about 22 to each
         // side at 36 below the summit.
         p.Tri(100, 40, 78, 76, 122, 76, kWhite);
         p.Cloud(60, 130, 0.8f, kWhite);
         p.Cloud(145, 140, 0.7f, kWhite);
       }},
      // Valley: a river between two green slopes.
      {u"دره",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Tri(0, 60, 0, 190, 110, 190, kGrassDark);
         p.Tri(200, 70, 200, 190, 90, 190, kGrass);
         p.Tri(100, 120, 80, 190, 120, 190, kWater);
       }},
      // Fog: grey bands over faint hills.
      {u"مه",
       [](Picture& p) {
         p.Sky(Color(0.75f, 0.78f, 0.82f), Color(0.88f, 0.9f, 0.92f));
         p.Ground(130, Color(0.6f, 0.65f, 0.68f), 12);
         for (int i = 0; i < 4; ++i) {
           // Every second band is 10 pixels shorter at both ends. Bands are 12 high and 28 apart,
           // and their partial alpha lets the hills show through.
           const float inset = 10 * static_cast<float>(i % 2), top = 60 + 28 * static_cast<float>(i);
           p.Box(25 + inset, top, 175 - inset, top + 12, 6, Color(1, 1, 1, 0.7f));
         }
       }},
      // New moon: a thin crescent and two stars.
      {u"ماه نو",
       [](Picture& p) {
         p.Sky(kNight, kNightLow);
         // A crescent cut as in the moonlight picture, but the cutting circle is larger and closer
         // to the moon's centre, so the thickest place is about 24 pixels instead of 28.
         p.Fill([](float x, float y) { return std::max(Circle(x, y, 100, 100, 45), -Circle(x, y, 118, 90, 42)); },
                Color(1, 0.95f, 0.7f));
         p.Star(150, 60, 8, kWhite);
         p.Star(140, 140, 6, kWhite);
       }},
      // Shooting star: a bright head with a long tail in the night.
      {u"شهاب",
       [](Picture& p) {
         p.Sky(kNight, kNightLow);
         p.Line(45, 45, 130, 130, 3, Color(1, 1, 1, 0.5f));
         p.Line(60, 50, 130, 120, 5, Color(1, 0.9f, 0.6f, 0.7f));
         p.Star(132, 128, 14, Color(1, 0.95f, 0.6f));
         p.Star(60, 140, 5, kWhite);
       }},
      // Wave: a blue wave curling with white foam.
      {u"موج",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Disc(110, 150, 60, kWaterDark);
         // Nothing can be erased from the canvas, so the hollow of the wave is painted in the
         // colour of the low sky. The water then covers everything below y = 150, and the foam
         // follows the upper half of the big disc, using the same centre and radius.
         p.Disc(125, 125, 30, kSkyLow);
         p.Ground(150, kWater);
         p.Arc(110, 150, 60, 4, kWhite, [](float, float y) { return y - 150; });
       }},
      // Sail: a sailing boat on the sea.
      {u"بادبان",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Wave(145, 4, 40, kWater);
         p.Tri(60, 140, 140, 140, 120, 160, kTrunk);
         p.Line(100, 50, 100, 140, 2.5f, kTrunk);
         p.Tri(104, 50, 104, 130, 150, 130, kWhite);
         p.Tri(96, 60, 96, 130, 60, 130, Color(0.95f, 0.9f, 0.8f));
       }},
      // Anchor: an iron anchor on deep water.
      {u"لنگر",
       [](Picture& p) {
         p.Sky(kWater, kWaterDark);
         const Rgba iron = Color(0.2f, 0.22f, 0.3f);
         p.Arc(100, 55, 10, 3.5f, iron, [](float, float) { return -1.0f; });
         p.Line(100, 65, 100, 150, 5, iron);
         p.Line(75, 85, 125, 85, 4, iron);
         // The lower half of a ring around (100, 125) makes the arms. It passes y = 160 at the
         // bottom, where the shank's round end meets it.
         p.Arc(100, 125, 35, 5, iron, [](float, float y) { return 125 - y; });
       }},
      // Dolphin: a grey dolphin leaping over the waves.
      {u"دلفین",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Wave(150, 5, 35, kWater);
         p.Ellipse(100, 100, 45, 16, Color(0.5f, 0.6f, 0.72f));
         p.Tri(95, 86, 110, 66, 112, 88, Color(0.5f, 0.6f, 0.72f));
         p.Tri(140, 100, 165, 85, 160, 115, Color(0.5f, 0.6f, 0.72f));
         p.Disc(70, 96, 2.5f, kNight);
       }},
      // Turtle: a green shell with its pattern, head and feet.
      {u"لاک‌پشت",
       [](Picture& p) {
         p.Sky(kSand, Color(0.9f, 0.78f, 0.5f));
         const Rgba skin = Color(0.5f, 0.7f, 0.35f);
         p.Disc(150, 110, 14, skin);
         for (const float x : {65.0f, 130.0f}) {
           p.Disc(x, 140, 11, skin);
           p.Disc(x, 80, 11, skin);
         }
         // The shell follows the head and feet and hides their inner parts, so they seem to stick
         // out from under it.
         p.Ellipse(98, 110, 50, 38, Color(0.3f, 0.5f, 0.25f));
         p.Star(98, 110, 20, Color(0.45f, 0.65f, 0.3f));
       }},
      // Beehive: a round straw hive and two bees.
      {u"کندو",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         for (int i = 0; i < 4; ++i)
           p.Ellipse(100, 150 - 22 * static_cast<float>(i), 50 - 8 * static_cast<float>(i), 14, Color(0.9f, 0.7f, 0.3f));
         p.Disc(100, 150, 9, Color(0.3f, 0.2f, 0.1f));
         for (const float x : {45.0f, 155.0f}) {
           p.Ellipse(x, 70, 9, 6, kSunYellow);
           p.Line(x, 65, x, 75, 1.5f, kNight);
         }
       }},
      // Kite: a diamond kite with its tail in the sky.
      {u"بادبادک",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Tri(110, 35, 80, 80, 140, 80, Color(0.95f, 0.3f, 0.3f));
         p.Tri(110, 125, 80, 80, 140, 80, Color(1, 0.8f, 0.25f));
         p.Line(110, 125, 95, 150, 1.5f, kTrunk);
         p.Line(95, 150, 70, 175, 1.5f, kTrunk);
         // The bows are placed on the straight line between the tail's two ends, while the tail
         // bends slightly. At t = 0.3 the bow is at (98, 140) and the tail at (101, 140), close
         // enough for a disc of radius 4 to sit on it.
         for (const float t : {0.3f, 0.6f}) p.Disc(110 - 40 * t, 125 + 50 * t, 4, Color(0.3f, 0.5f, 0.95f));
       }},
      // Windcatcher: a desert tower with its vents.
      {u"بادگیر",
       [](Picture& p) {
         p.Sky(Color(0.55f, 0.8f, 0.98f), Color(0.95f, 0.88f, 0.7f));
         p.Ground(165, kSand);
         const Rgba mud = Color(0.8f, 0.62f, 0.42f);
         p.Box(80, 45, 120, 168, 2, mud);
         p.Box(40, 120, 160, 168, 2, mud);
         for (int i = 0; i < 3; ++i) {
           const float left = 85 + 11 * static_cast<float>(i);
           p.Box(left, 55, left + 7, 95, 2, Color(0.45f, 0.32f, 0.22f));
         }
       }},
      // Mill: a water mill's wheel turning by a stone house.
      {u"آسیاب",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Ground(160, kGrass);
         p.Box(40, 90, 110, 160, 2, Color(0.75f, 0.7f, 0.62f));
         p.Tri(35, 92, 75, 60, 115, 92, Color(0.6f, 0.3f, 0.2f));
         p.Arc(135, 125, 32, 4, kTrunk, [](float, float) { return -1.0f; });
         for (int i = 0; i < 4; ++i) {
           // Each stroke is a full diameter, so four steps of 45 degrees give eight spokes. Their
           // ends lie on the rim's circle of radius 32.
           const float a = kPi / 4 * static_cast<float>(i);
           p.Line(135 - 32 * std::cos(a), 125 - 32 * std::sin(a), 135 + 32 * std::cos(a), 125 + 32 * std::sin(a), 2.5f,
                  kTrunk);
         }
       }},
      // Pottery: a clay jug with a painted band.
      {u"سفال",
       [](Picture& p) {
         p.Sky(Color(0.96f, 0.92f, 0.85f), Color(0.9f, 0.85f, 0.75f));
         const Rgba clay = Color(0.78f, 0.45f, 0.28f);
         p.Ellipse(100, 125, 45, 45, clay);
         p.Box(85, 55, 115, 95, 6, clay);
         p.Arc(125, 85, 18, 4, clay, [](float x, float) { return 120 - x; });
         p.Box(58, 115, 142, 128, 3, Color(0.2f, 0.35f, 0.6f));
       }},
      // Carpet: a red rug with a medallion and border.
      {u"قالی",
       [](Picture& p) {
         // Equal top and bottom colours give a flat background.
         p.Sky(Color(0.95f, 0.9f, 0.8f), Color(0.95f, 0.9f, 0.8f));
         p.Box(40, 30, 160, 170, 4, Color(0.15f, 0.2f, 0.45f));
         p.Box(48, 38, 152, 162, 3, Color(0.7f, 0.12f, 0.15f));
         // This triangle and the next share the side from (70, 100) to (130, 100), which makes one
         // diamond.
         p.Tri(100, 60, 70, 100, 130, 100, Color(0.95f, 0.8f, 0.5f));
         p.Tri(100, 140, 70, 100, 130, 100, Color(0.95f, 0.8f, 0.5f));
         p.Disc(100, 100, 12, Color(0.15f, 0.2f, 0.45f));
       }},
      // Tile: a turquoise tile with a star pattern.
      {u"کاشی",
       [](Picture& p) {
         p.Sky(Color(0.1f, 0.55f, 0.65f), Color(0.1f, 0.45f, 0.6f));
         p.Box(45, 45, 155, 155, 6, Color(0.95f, 0.95f, 0.9f));
         p.Star(100, 100, 45, Color(0.1f, 0.5f, 0.7f));
         p.Disc(100, 100, 12, Color(0.95f, 0.8f, 0.3f));
       }},
      // Dome: a blue dome with its finial over an arch.
      {u"گنبد",
       [](Picture& p) {
         p.Sky(Color(0.98f, 0.85f, 0.6f), Color(1, 0.95f, 0.85f));
         p.Box(55, 110, 145, 180, 2, Color(0.9f, 0.82f, 0.65f));
         p.Disc(100, 110, 45, Color(0.15f, 0.55f, 0.75f));
         p.Line(100, 50, 100, 66, 2.5f, Color(0.95f, 0.75f, 0.2f));
         // A corner radius of 12 is half the door's width of 24, so its ends become half circles.
         p.Box(88, 135, 112, 180, 12, Color(0.35f, 0.28f, 0.2f));
       }},
      // Setar: the long-necked lute with its round bowl.
      {u"سه‌تار",
       [](Picture& p) {
         p.Sky(Color(0.95f, 0.88f, 0.75f), Color(0.9f, 0.8f, 0.65f));
         const Rgba wood = Color(0.55f, 0.3f, 0.15f);
         p.Line(70, 150, 145, 35, 6, wood);
         p.Ellipse(68, 148, 28, 22, wood);
         p.Disc(68, 148, 6, Color(0.25f, 0.15f, 0.08f));
         // The string uses the neck's own end points and comes last, so it lies on the neck and
         // across the sound hole.
         p.Line(70, 150, 145, 35, 1, Color(0.95f, 0.9f, 0.8f));
       }},
      // Eagle: spread wings over the mountains.
      {u"عقاب",
       [](Picture& p) {
         p.Sky(kSkyDay, kSkyLow);
         p.Tri(30, 170, 80, 120, 130, 170, Color(0.5f, 0.5f, 0.6f));
         const Rgba brown = Color(0.45f, 0.28f, 0.15f);
         p.Tri(100, 90, 20, 60, 80, 110, brown);
         p.Tri(100, 90, 180, 60, 120, 110, brown);
         p.Ellipse(100, 100, 14, 26, brown);
         p.Disc(100, 72, 10, kWhite);
         p.Tri(100, 70, 108, 76, 100, 82, kSunYellow);
       }},
      // Owl: big round eyes on a branch at night.
      {u"جغد",
       [](Picture& p) {
         p.Sky(kNight, kNightLow);
         p.Line(30, 150, 170, 150, 5, kTrunk);
         const Rgba feather = Color(0.6f, 0.45f, 0.3f);
         p.Ellipse(100, 110, 35, 42, feather);
         p.Tri(70, 75, 78, 55, 88, 75, feather);
         p.Tri(130, 75, 122, 55, 112, 75, feather);
         // The eyes are 14 pixels to either side of x = 100, with the pupil painted after the
         // white.
         for (const float x : {86.0f, 114.0f}) {
           p.Disc(x, 95, 12, kWhite);
           p.Disc(x, 95, 5, kNight);
         }
         p.Tri(95, 106, 105, 106, 100, 116, kSunYellow);
       }},
  };
  return painters;
}

// A name as the content stores it (shaped for the labels), without the marks the shaping may leave.
std::u16string NameKey(std::u16string_view displayName) {
  // Drops the zero-width non-joiner, the zero-width no-break space and plain spaces, so two
  // spellings that differ only in these give the same key. Both sides of a comparison must go
  // through this function. Themes that differ in nothing else would collide.
  std::u16string key;
  for (const char16_t c : displayName)
    if (c != u'\u200C' && c != u'\uFEFF' && c != u' ') key.push_back(c);
  return key;
}

// Finds the painter for a season's name, or null when there is none. Only the themes are shaped
// here, so seasonName is expected in its shaped form already.
const ThemedPainter* PainterFor(const std::u16string& seasonName) {
  // Built on the first call, so each theme is shaped once however many icons follow. The stored
  // pointers stay valid because the table behind them is static and const.
  static const std::map<std::u16string, const ThemedPainter*> byName = [] {
    std::map<std::u16string, const ThemedPainter*> names;
    for (const ThemedPainter& painter : Painters())
      names[NameKey(engine::LetterShaper::Shape(painter.theme))] = &painter;
    return names;
  }();
  const auto found = byName.find(NameKey(seasonName));
  return found == byName.end() ? nullptr : found->second;
}

}  // namespace

// Uses the same lookup as MakeSeasonIcon, so it is true exactly for the seasons that get the gold
// rim.
bool HasPictureOfItsOwn(const std::u16string& seasonName) { return PainterFor(seasonName) != nullptr; }

// Builds the medal from the outside in: shadow, dark edge, rim, picture, light. The order matters,
// as each layer covers the middle of the one before. The season number matters only when the name
// has no painter.
NamedSprite MakeSeasonIcon(const std::string& iconName, const std::u16string& seasonName, size_t season) {
  Canvas c(static_cast<int32_t>(kSize), static_cast<int32_t>(kSize));
  const ThemedPainter* own = PainterFor(seasonName);
  // The rim: gold for a season with its own picture; a borrowed picture sits on a rim of another
  // colour, so that no two seasons look the same.
  const size_t round = own ? 0 : 1 + season / Painters().size();
  // Each round moves the hue by 97 degrees, far enough for neighbouring rounds to differ clearly:
  // round 1 gives 297. From round 2 on the sum is above 360 (394), so this relies on FromHsv
  // taking such hues.
  const Rgba rim = round == 0 ? Color(0.95f, 0.72f, 0.2f) : FromHsv(200 + 97 * static_cast<float>(round), 0.6f, 0.9f);
  // As wide as the medal but 5 pixels lower, so after the next layers only a thin crescent of it
  // shows at the bottom.
  c.Paint([](float x, float y) { return Circle(x, y, kCentre, kCentre + 5, 97); }, Color(0, 0, 0, 0.28f));
  // A darker disc, 3 pixels wider than the rim painted over it, which remains as an outline.
  c.Paint([](float x, float y) { return Circle(x, y, kCentre, kCentre, 97); }, Mix(rim, Color(0, 0, 0), 0.35f));
  // The rim is lightest at the top, where y / kSize is near 0, and reaches its full colour at the
  // bottom, as if lit from above. It is a full disc; the face painted next leaves an 8-pixel band
  // of it, from radius 86 to 94.
  c.Paint([](float x, float y) { return Circle(x, y, kCentre, kCentre, 94); },
          [rim](float, float y) { return Mix(Mix(rim, kWhite, 0.3f), rim, y / kSize); });
  // Refers to the canvas that is moved out below, so all painting through it has to be finished
  // before the return.
  Picture picture(c);
  (own ? *own : Painters()[season % Painters().size()]).paint(picture);
  // A soft light on the upper half of the face.
  c.Paint([](float x, float y) { return std::max(Circle(x, y, kCentre, kCentre, kFace), Circle(x, y, 80, 40, 70)); },
          Color(1, 1, 1, 0.12f));
  // The canvas is moved, not copied, as it holds the pixels of the whole picture.
  return {iconName, std::move(c)};
}

}  // namespace sprite_maker
