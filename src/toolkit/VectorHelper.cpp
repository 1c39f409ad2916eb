/*
 * Limits vectors one component at a time, and measures how far a transform's yaw is from the
 * direction toward a point. The two-sided limits go through two scalar helpers that agree while
 * min <= max and differ only when the bounds are crossed. Nothing here keeps state between calls.
 */
#include "toolkit/VectorHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace ZintarEngine {

namespace {
// With crossed bounds, value 1, min 5 and max 3 is raised to 5 and then lowered to 3.
float RaiseThenLower(float value, float min, float max) { return std::min(std::max(value, min), max); }
// The same 1, 5 and 3 give 5 here, since the first test returns before max is looked at.
float BelowMinElseAboveMax(float value, float min, float max) {
  if (value < min) return min;
  return value > max ? max : value;
}
}  // namespace

engine::Vector2 VectorHelper::Clamp(engine::Vector2 v, engine::Vector2 min, engine::Vector2 max) {
  return {RaiseThenLower(v.x, min.x, max.x), RaiseThenLower(v.y, min.y, max.y)};
}
engine::Vector3 VectorHelper::Clamp(engine::Vector3 v, engine::Vector3 min, engine::Vector3 max) {
  return {RaiseThenLower(v.x, min.x, max.x), RaiseThenLower(v.y, min.y, max.y), RaiseThenLower(v.z, min.z, max.z)};
}
engine::Vector2 VectorHelper::ClampMathF(engine::Vector2 v, engine::Vector2 min, engine::Vector2 max) {
  return {BelowMinElseAboveMax(v.x, min.x, max.x), BelowMinElseAboveMax(v.y, min.y, max.y)};
}
engine::Vector3 VectorHelper::ClampMathF(engine::Vector3 v, engine::Vector3 min, engine::Vector3 max) {
  return {BelowMinElseAboveMax(v.x, min.x, max.x), BelowMinElseAboveMax(v.y, min.y, max.y),
          BelowMinElseAboveMax(v.z, min.z, max.z)};
}
engine::Vector2 VectorHelper::ClampMax(engine::Vector2 v, engine::Vector2 max) {
  return {std::min(v.x, max.x), std::min(v.y, max.y)};
}
engine::Vector3 VectorHelper::ClampMax(engine::Vector3 v, engine::Vector3 max) {
  return {std::min(v.x, max.x), std::min(v.y, max.y), std::min(v.z, max.z)};
}
engine::Vector2 VectorHelper::ClampMin(engine::Vector2 v, engine::Vector2 min) {
  return {std::max(v.x, min.x), std::max(v.y, min.y)};
}
engine::Vector3 VectorHelper::ClampMin(engine::Vector3 v, engine::Vector3 min) {
  return {std::max(v.x, min.x), std::max(v.y, min.y), std::max(v.z, min.z)};
}

// Height plays no part: only the x and z offsets set the look yaw. An offset of (-1, 0) has an
// atan2 of -90 degrees, which becomes 270.
float VectorHelper::DistanceY(const engine::Transform& myTransform, engine::Vector3 target) {
  const engine::Vector3 from = myTransform.Position();
  // The yaw of a look rotation: about y, from +z toward +x, within [0, 360).
  const float lookYaw = std::fmod(std::atan2(target.x - from.x, target.z - from.z) * 57.295776f + 360.0f, 360.0f);
  // A plain subtraction, not wrapped: 10 less a look yaw of 350 is -340.
  return myTransform.EulerAngles().y - lookYaw;
}

float VectorHelper::DistanceYAbs(const engine::Transform& myTransform, engine::Vector3 target) {
  return std::fabs(DistanceY(myTransform, target));
}

}  // namespace ZintarEngine
