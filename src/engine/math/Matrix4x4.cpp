/*
 * Builds, chains, applies and inverts affine transforms. TRS scales first, then rotates, then
 * translates. MultiplyPoint adds the translation column and MultiplyVector leaves it out, so
 * directions are unaffected by position. Both ignore the bottom row, which is taken to be 0, 0, 0,
 * 1.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// The quaternion must be of unit length, or the result is no pure rotation. Each of the first
// three columns is a rotated axis times that axis's scale: a quarter turn about z has zz = wz =
// 0.5, so with unit scale the first column is (0, 1, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[0][1] = (2 * (xy - wz)) * s.y;
  r.m[0][2] = (2 * (xz + wy)) * s.z;
  r.m[1][0] = (2 * (xy + wz)) * s.x;
  r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
  r.m[1][2] = (2 * (yz - wx)) * s.z;
  r.m[2][0] = (2 * (xz - wy)) * s.x;
  r.m[2][1] = (2 * (yz + wx)) * s.y;
  r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

// The right operand acts first on a point.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Inverts the 3 x 3 part by cofactors, then runs the old translation through that inverse and
// negates it. A scale of 2 with a translation of 10 along x becomes a scale of 0.5 with a
// translation of -5.
Matrix4x4 Matrix4x4::InverseAffine() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // The limit is absolute, so tiny scales count as singular too: a uniform 0.00005 has a
  // determinant of about 1.25e-13.
  if (std::fabs(det) < 1e-12f) return Identity();
  const float inv = 1.0f / det;
  Matrix4x4 r;
  r.m[0][0] = (e * i - f * h) * inv;
  r.m[0][1] = (c * h - b * i) * inv;
  r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = (f * g - d * i) * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[1][2] = (c * d - a * f) * inv;
  r.m[2][0] = (d * h - e * g) * inv;
  r.m[2][1] = (b * g - a * h) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  const Vector3 t{m[0][3], m[1][3], m[2][3]};
  const Vector3 it = r.MultiplyVector(t);
  r.m[0][3] = -it.x;
  r.m[1][3] = -it.y;
  r.m[2][3] = -it.z;
  return r;
}

}  // namespace engine
