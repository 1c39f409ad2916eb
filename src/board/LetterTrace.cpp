/*
 * Turns the pointer's jumps between frames into an ordered list of letters entered. MoveTo tests
 * the segment from the last point against each circle the pointer was outside, sorts the hits
 * along the way and appends them. `inside` carries over between steps and is matched by index, so
 * the circles must keep their order during a trace.
 */
#include "board/LetterTrace.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;

namespace TavroWordGame {

bool LetterTrace::Circle::Contains(Vector2 point) const {
  const Vector2 d = point - centre;
  return d.x * d.x + d.y * d.y <= radius * radius;
}

std::optional<float> LetterTrace::Entry(Vector2 a, Vector2 b, const Circle& circle) {
  if (circle.Contains(a)) return std::nullopt;
  // |a + t (b - a) - centre|^2 = r^2, the smaller root.
  const Vector2 d = b - a;
  const Vector2 f = a - circle.centre;
  const float qa = d.x * d.x + d.y * d.y;
  if (qa == 0) return std::nullopt;
  const float qb = 2 * (f.x * d.x + f.y * d.y);
  const float qc = f.x * f.x + f.y * f.y - circle.radius * circle.radius;
  const float discriminant = qb * qb - 4 * qa * qc;
  if (discriminant < 0) return std::nullopt;
  // From (0,0) to (10,0) with a circle of radius 3 at (5,0): qa 100, qb -100, qc 16, discriminant
  // 3600, so t = (100 - 60) / 200 = 0.2, at x = 2.
  const float t = (-qb - std::sqrt(discriminant)) / (2 * qa);
  if (t < 0 || t > 1) return std::nullopt;
  return t;
}

Vector2 LetterTrace::DeepestPoint(Vector2 a, Vector2 b, const Circle& circle) {
  const Vector2 d = b - a;
  const float length2 = d.x * d.x + d.y * d.y;
  if (length2 == 0) return a;
  const Vector2 f = circle.centre - a;
  const float t = std::clamp((f.x * d.x + f.y * d.y) / length2, 0.0f, 1.0f);
  return a + d * t;
}

void LetterTrace::Begin(Vector2 point, const std::vector<Circle>& circles) {
  begun = true;
  last = point;
  inside.assign(circles.size(), false);
  for (size_t k = 0; k < circles.size(); ++k) inside[k] = circles[k].Contains(point);
}

// Begin refills the list, so a mark lasts only when made after it.
void LetterTrace::MarkInside(size_t letter) {
  if (letter >= inside.size()) inside.resize(letter + 1, false);
  inside[letter] = true;
}

void LetterTrace::MoveTo(Vector2 point, const std::vector<Circle>& circles, std::vector<size_t>& entered) {
  if (!begun) Begin(point, circles);
  if (inside.size() < circles.size()) inside.resize(circles.size(), false);
  crossings.clear();
  for (size_t k = 0; k < circles.size(); ++k) {
    if (!inside[k])
      if (const std::optional<float> at = Entry(last, point, circles[k])) crossings.push_back({*at, k});
    inside[k] = circles[k].Contains(point);
  }
  // Stable, so letters entered at the same fraction keep their index order.
  std::stable_sort(crossings.begin(), crossings.end(),
                   [](const Crossing& x, const Crossing& y) { return x.at < y.at; });
  for (const Crossing& crossing : crossings) entered.push_back(crossing.letter);
  last = point;
}

}  // namespace TavroWordGame
