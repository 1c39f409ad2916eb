/*
 * Builds rotations from angles, chains them, applies them to vectors and blends between them.
 * Euler multiplies three AngleAxis turns, and EulerAngles works back to angles. RotateTowards
 * measures the arc with Angle and passes a fraction of it to Slerp, which hands nearly equal
 * rotations to Lerp. The formulas expect unit quaternions; the blends normalise their result, but
 * multiplication does not.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Quaternion Quaternion::Euler(Vector3 degrees) {
  // Rotation order z, x, y: q = qy * qx * qz.
  const Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
  const Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
  const Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
  // The rightmost factor acts first, which gives the z, x, y order.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const float length = axis.Magnitude();
  if (length == 0.0f) return Identity();
  const Vector3 unit = axis / length;
  // A quaternion holds half the angle: 90 degrees about z gives z and w of about 0.707.
  const float half = degrees * Mathf::kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() for the z-x-y order.
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ax, ay, az;
  // With x near 90 degrees either way, the y and z turns share one axis and only their combination
  // can be recovered. All of it goes into y: (90, 30, 10) comes back as (90, 20, 0), the same
  // rotation. The limit snaps x to 90 from about 0.8 degrees away.
  if (std::fabs(sinX) > 0.9999f) {
    ax = std::copysign(90.0f, sinX);
    ay = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::kRad2Deg * -1.0f;
    az = 0;
  } else {
    ax = std::asin(sinX) * Mathf::kRad2Deg;
    ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * Mathf::kRad2Deg;
    az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * Mathf::kRad2Deg;
  }
  // fmod keeps the sign, so -30 has to be lifted to 330. Values that rounding leaves just short of
  // 360 become 0.
  auto wrap = [](float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9999f) a = 0;
    return a;
  };
  return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * inverse(q) for a unit quaternion, with two cross products in
// place of two full multiplications.
Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length == 0.0f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value. The cap keeps rounding from pushing
  // acos out of its domain.
  const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
  if (dot > 0.999999f) return 0.0f;
  return 2.0f * std::acos(dot) * Mathf::kRad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // Take the shorter way round.
  const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                    a.w + (b.w * sign - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  float dot = Dot(a, b);
  Quaternion to = b;
  // Negating b keeps its rotation but puts it on the nearer side, so the blend takes the shorter
  // arc.
  if (dot < 0) {
    dot = -dot;
    to = {-b.x, -b.y, -b.z, -b.w};
  }
  // The sine of the angle nears zero here and would spoil the divisions below.
  if (dot > 0.9995f) return Lerp(a, to, t);
  const float theta = std::acos(std::min(dot, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + to.x * wb, a.y * wa + to.y * wb, a.z * wa + to.z * wb, a.w * wa + to.w * wb}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Testing for zero first avoids dividing by it when maxDegrees is negative. With 90 degrees to
  // go and a limit of 30, Slerp gets t = 1/3; a negative limit is clamped to 0 there and stays at
  // from.
  if (angle == 0.0f || angle <= maxDegrees) return to;
  return Slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
