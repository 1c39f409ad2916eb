/*
 * Builds the textured triangles of an image from its rectangle, sprite size and fill settings,
 * adding them to the caller's mesh. Build rejects empty rectangles, fits the rectangle to the
 * sprite's proportions if asked, then hands over to one builder by type. Simple and filled shapes
 * take position and texture coordinate from the same proportions through At, so a partial fill
 * cuts the picture and does not squeeze it. Sliced shapes compute the two separately, since their
 * borders and middle stretch differently.
 */
#include "engine/platform/sdl/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {
namespace {

using Vertex = Mesh::Vertex;

// A point of the rectangle at proportions (0..1 from the bottom-left) with its texture coordinate.
Vertex At(Vector2 lo, Vector2 hi, float fx, float fy) {
  // Positions run y up and texture rows down, hence 1 - fy. From (10, 20) to (110, 70),
  // proportions 0.25 and 0.5 give position (35, 45) and texture (0.25, 0.5).
  return {{lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * fy}, {fx, 1 - fy}};
}

// The point where a ray from the centre at this angle leaves the square [-1, 1]².
Vector2 SquareBoundary(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  // Dividing by the larger component puts it at 1 or -1; it cannot be zero, as sine and cosine
  // never vanish together. 45 degrees gives (1, 1).
  const float reach = std::max(std::abs(c), std::abs(s));
  return {c / reach, s / reach};
}

// Degrees counterclockwise from the right, indexed by fillOrigin.
constexpr float kOriginAngle[] = {-90, 0, 90, 180};  // bottom, right, top, left

}  // namespace

void ImageMesh::Build(const Shape& shape, std::optional<Vector2> spriteSize, Mesh& mesh) {
  Vector2 lo = shape.rectMin, hi = shape.rectMax;
  // Also keeps the divisions by the height further down away from zero.
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  const bool hasSprite = spriteSize && spriteSize->x > 0 && spriteSize->y > 0;
  if (shape.preserveAspect && hasSprite && shape.type != Shape::Type::Sliced) {
    // Shrink one side to the sprite's proportions, keeping the pivot where it was.
    const Vector2 size = hi - lo;
    const float spriteRatio = spriteSize->x / spriteSize->y;
    // A 200 by 100 rectangle with a square sprite has ratio 2 against 1, so the width becomes 100;
    // with pivot x 0.5 the left edge moves in by 50.
    if (size.x / size.y > spriteRatio) {
      const float width = size.y * spriteRatio;
      lo.x += (size.x - width) * shape.pivot.x;
      hi.x = lo.x + width;
    } else {
      const float height = size.x / spriteRatio;
      lo.y += (size.y - height) * shape.pivot.y;
      hi.y = lo.y + height;
    }
  }

  switch (shape.type) {
    case Shape::Type::Sliced:
      if (hasSprite) {
        BuildSliced(shape, *spriteSize, mesh);
        return;
      }
      // Without a usable sprite size the borders have no texture fractions, so the image becomes
      // one plain quad.
      break;
    case Shape::Type::Filled:
      if (shape.fillMethod == Shape::FillMethod::Radial360) {
        BuildRadialFill(shape, lo, hi, mesh);
      } else {
        BuildLinearFill(shape, lo, hi, mesh);
      }
      return;
    case Shape::Type::Simple:
      break;
  }
  BuildSimple(lo, hi, mesh);
}

void ImageMesh::BuildSimple(Vector2 lo, Vector2 hi, Mesh& mesh) {
  mesh.AddQuad(At(lo, hi, 0, 0), At(lo, hi, 0, 1), At(lo, hi, 1, 1), At(lo, hi, 1, 0));
}

void ImageMesh::BuildSliced(const Shape& shape, Vector2 sprite, Mesh& mesh) {
  const Vector2 lo = shape.rectMin, hi = shape.rectMax, size = hi - lo;
  float left = std::max(0.0f, shape.sliceLeft), right = std::max(0.0f, shape.sliceRight);
  float bottom = std::max(0.0f, shape.sliceBottom), top = std::max(0.0f, shape.sliceTop);
  // Taken before the borders are shrunk, so a narrow rectangle squashes the whole border picture
  // and does not crop it. With borders of 30 on a sprite 90 wide and a rectangle 40 wide, each
  // keeps a third of the texture but is drawn 20 wide.
  const float uLeft = std::min(1.0f, left / sprite.x), uRight = std::min(1.0f, right / sprite.x);
  const float vBottom = std::min(1.0f, bottom / sprite.y), vTop = std::min(1.0f, top / sprite.y);
  if (left + right > size.x) {
    const float shrink = size.x / (left + right);
    left *= shrink, right *= shrink;
  }
  if (bottom + top > size.y) {
    const float shrink = size.y / (bottom + top);
    bottom *= shrink, top *= shrink;
  }
  const float xs[] = {lo.x, lo.x + left, hi.x - right, hi.x};
  const float us[] = {0, uLeft, 1 - uRight, 1};
  const float ys[] = {lo.y, lo.y + bottom, hi.y - top, hi.y};
  const float vs[] = {1, 1 - vBottom, vTop, 0};  // texture rows run down
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // A zero border, or borders that meet in the middle, leave cells with no area.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      auto corner = [&](int c, int r) { return Vertex{{xs[c], ys[r]}, {us[c], vs[r]}}; };
      mesh.AddQuad(corner(column, row), corner(column, row + 1), corner(column + 1, row + 1), corner(column + 1, row));
    }
}

void ImageMesh::BuildLinearFill(const Shape& shape, Vector2 lo, Vector2 hi, Mesh& mesh) {
  const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  const bool fromFarSide = shape.fillOrigin == 1;  // right, or top
  if (shape.fillMethod == Shape::FillMethod::Horizontal) {
    if (fromFarSide)
      x0 = 1 - amount;
    else
      x1 = amount;
  } else {
    if (fromFarSide)
      y0 = 1 - amount;
    else
      y1 = amount;
  }
  // A horizontal 0.25 from the right gives x0 = 0.75: the last quarter of the rectangle with the
  // last quarter of the texture.
  mesh.AddQuad(At(lo, hi, x0, y0), At(lo, hi, x0, y1), At(lo, hi, x1, y1), At(lo, hi, x1, y0));
}

void ImageMesh::BuildRadialFill(const Shape& shape, Vector2 lo, Vector2 hi, Mesh& mesh) {
  const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const float start = kOriginAngle[std::clamp(shape.fillOrigin, 0, 3)];
  const float direction = shape.fillClockwise ? -1.0f : 1.0f;  // y up: clockwise turns negative
  const float sweep = amount * 360;

  // The fan runs along the square's edge: its start, every corner passed, its end.
  std::vector<float> travel{0};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // How far the sweep turns before it meets this corner; adding 720 keeps the fmod argument
    // positive. From the bottom, clockwise, at amount 0.5, the corners at 225 and 135 degrees give
    // 45 and 135, and the other two lie past the sweep of 180.
    const float t = std::fmod(direction * (corner - start) + 720.0f, 360.0f);
    if (t > 0 && t < sweep) travel.push_back(t);
  }
  // Corners are met in an order that depends on origin and direction; the end goes in afterwards,
  // being larger than every entry kept.
  std::sort(travel.begin(), travel.end());
  travel.push_back(sweep);

  auto point = [&](Vector2 square) { return At(lo, hi, (square.x + 1) / 2, (square.y + 1) / 2); };
  // A fan's triangles do not pair up into quads.
  mesh.onlyQuads = false;
  // Indices count from the vertices already in the mesh.
  const auto centre = static_cast<int32_t>(mesh.vertices.size());
  mesh.vertices.push_back(point({0, 0}));
  for (float t : travel) mesh.vertices.push_back(point(SquareBoundary(start + direction * t)));
  for (int32_t i = 1; i + 1 < static_cast<int32_t>(travel.size()) + 1; ++i)
    mesh.indices.insert(mesh.indices.end(), {centre, centre + i, centre + i + 1});
}

}  // namespace engine::sdl
