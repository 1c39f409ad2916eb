#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Affine transform, column vectors: p' = M * p. Row-major storage m[row][col].
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  // Exact, element by element.
  bool operator==(const Matrix4x4&) const = default;
  static Matrix4x4 TRS(Vector3 translation, const Quaternion& rotation, Vector3 scale);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  // Inverse of an affine matrix; a singular one (a zero scale) gives the identity.
  Matrix4x4 InverseAffine() const;
};

}  // namespace engine
