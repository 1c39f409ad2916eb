/*
 * Interpolation and stepping helpers for floats, vectors and colours. The Lerp overloads share one
 * rule: t goes through Clamp01 first, so a t outside 0..1 gives one of the two ends and does not
 * extrapolate.
 */
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::Mathf {

inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.01745329f;

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target itself once it is within maxDelta, else maxDelta closer along the straight line.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  // From 10 towards 4 with a maxDelta of 2 this gives 8; from 5 the test above already returns 4.
  return current + (target > current ? maxDelta : -maxDelta);
}
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 delta = target - current;
  const float distance = delta.Magnitude();
  // The test for zero matters when maxDelta is negative: equal points would otherwise reach the
  // division by distance.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

}  // namespace engine::Mathf
