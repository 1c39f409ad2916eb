#include "toolkit/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ZintarEngine {

// Compares magnitudes, so -3 and 5 give 2, not 8.
int32_t MathHelper::DistanceInt(int32_t a, int32_t b) { return std::abs(std::abs(a) - std::abs(b)); }

float MathHelper::DistanceFloat(float a, float b) { return std::fabs(std::fabs(a) - std::fabs(b)); }

int32_t MathHelper::DistanceIntSign(int32_t a, int32_t b) { return std::abs(a) - std::abs(b); }

float MathHelper::DistanceFloatSign(float a, float b) { return std::fabs(a) - std::fabs(b); }

// The comparison supplies the sign: a = 2, b = 5 gives 3, and swapped gives -3.
float MathHelper::DistanceFloatFullSign(float a, float b) { return b > a ? std::fabs(a - b) : -std::fabs(a - b); }

// moveSpeed is a distance, not a fraction: from 9 toward 10 by 3 gives 10. A negative step returns
// a.
float MathHelper::Lerp(float a, float b, float moveSpeed) {
  if (a < b) return std::clamp(a + moveSpeed, a, b);
  if (a > b) return std::clamp(a - moveSpeed, b, a);
  return a;
}

}  // namespace ZintarEngine
