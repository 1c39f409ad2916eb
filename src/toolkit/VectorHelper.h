#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace ZintarEngine {

// Component-wise limits and conversions of 2- and 3-component vectors, and the yaw toward a point.
class VectorHelper {
 public:
  // Each component raised to min, then lowered to max (so max wins when min > max).
  static engine::Vector2 Clamp(engine::Vector2 value, engine::Vector2 min, engine::Vector2 max);
  static engine::Vector3 Clamp(engine::Vector3 value, engine::Vector3 min, engine::Vector3 max);
  // The scalar clamp per component: below min gives min, else above max gives max.
  static engine::Vector2 ClampMathF(engine::Vector2 value, engine::Vector2 min, engine::Vector2 max);
  static engine::Vector3 ClampMathF(engine::Vector3 value, engine::Vector3 min, engine::Vector3 max);
  static engine::Vector2 ClampMax(engine::Vector2 value, engine::Vector2 max);
  static engine::Vector3 ClampMax(engine::Vector3 value, engine::Vector3 max);
  static engine::Vector2 ClampMin(engine::Vector2 value, engine::Vector2 min);
  static engine::Vector3 ClampMin(engine::Vector3 value, engine::Vector3 min);
  static engine::Vector2 ConvertV3toV2(engine::Vector3 vec) { return {vec.x, vec.y}; }
  static engine::Vector2 ConvertV3toV2_Z(engine::Vector3 vec) { return {vec.x, vec.z}; }
  // The transform's world yaw (Euler y, degrees) less the yaw of the direction toward target.
  static float DistanceY(const engine::Transform& myTransform, engine::Vector3 target);
  static float DistanceYAbs(const engine::Transform& myTransform, engine::Vector3 target);
};

}  // namespace ZintarEngine
