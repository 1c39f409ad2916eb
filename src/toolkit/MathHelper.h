#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace ZintarEngine {

// Small arithmetic on numbers and vectors.
class MathHelper {
 public:
  // abs(abs(a) - abs(b))
  static int32_t DistanceInt(int32_t a, int32_t b);
  static float DistanceFloat(float a, float b);
  // abs(a) - abs(b)
  static int32_t DistanceIntSign(int32_t a, int32_t b);
  static float DistanceFloatSign(float a, float b);
  // a - b
  static int32_t DistanceIntFullSign(int32_t a, int32_t b) { return a - b; }
  // b - a: the opposite order of the integer form
  static float DistanceFloatFullSign(float a, float b);
  // a moved toward b by moveSpeed, never past b.
  static float Lerp(float a, float b, float moveSpeed);
  static float ToDegrees(float radian) { return radian * 57.295776f; }
  static engine::Vector2 V3toV2(engine::Vector3 vec) { return {vec.x, vec.y}; }
  static engine::Vector2 V3toV2_Z(engine::Vector3 vec) { return {vec.x, vec.z}; }
};

}  // namespace ZintarEngine
