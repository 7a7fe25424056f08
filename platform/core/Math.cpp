/*
 * Implements the rotation convention and the scalar and vector helpers on top of GLM. Degrees are
 * converted to radians at the GLM and standard library calls, and angles are converted back on
 * return. Normalized turns near-zero vectors into zero, which AngleAxis and LookRotation test for
 * to fall back to the identity. ToEuler and DeltaAngle both rely on WrapDegrees for their range.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace sn::math {

Quat FromEuler(Vec3 degrees) {
  const Quat yaw = glm::angleAxis(degrees.y * kDegToRad, kUp);
  const Quat pitch = glm::angleAxis(degrees.x * kDegToRad, kRight);
  const Quat roll = glm::angleAxis(degrees.z * kDegToRad, kForward);
  // A quaternion product applies its rightmost factor first, so this order gives roll, pitch, yaw.
  return yaw * pitch * roll;
}

Vec3 ToEuler(Quat q) {
  // R = Ry * Rx * Rz; GLM matrices are column-major, so element (row r, column c) is m[c][r].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Row 1, column 2 of Ry * Rx * Rz is -sin(pitch). Rounding can push it just past 1, where asin
  // would return NaN.
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0;
  float roll = 0;
  // Near the poles cos(pitch) nears zero and both atan2 calls would work on rounding noise. There
  // only a combination of yaw and roll is defined: (90, 50, 20) reads back as (90, 30, 0), the
  // same rotation.
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg),
          WrapDegrees(roll * kRadToDeg)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = Normalized(axis);
  if (n == Vec3(0)) return Identity();
  return glm::angleAxis(degrees * kDegToRad, n);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = Normalized(forward);
  if (f == Vec3(0)) return Identity();
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-10f) {
    // Up parallel to forward: pick any perpendicular right axis.
    r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  // The matrix columns are where the right, up and forward axes end up; cross(up, forward) gives
  // right, as Y cross Z is X.
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped; the cap keeps acos
  // in its domain.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

float Angle(Vec3 a, Vec3 b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330 below.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d = 0;  // fmod of a tiny negative can round up to 360
  return d;
}

float DeltaAngle(float current, float target) {
  // Wrapping first makes the turn cross zero the short way: 350 to 10 gives -340, then 20; 10 to
  // 350 gives 340, then -20.
  float d = WrapDegrees(target - current);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Clamp(float v, float lo, float hi) {
  return std::clamp(v, lo, hi);
}
float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = Magnitude(d);
  if (len <= maxDelta || len == 0) return target;
  return current + d / len * maxDelta;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0) return to;
  // The fraction of the arc to cover: 30 of 90 degrees is a third. slerp takes the shorter arc,
  // matching what Angle measures.
  return glm::slerp(from, to, maxDegrees / angle);
}

float Distance(Vec3 a, Vec3 b) {
  return Magnitude(a - b);
}
float Magnitude(Vec3 v) {
  return std::sqrt(glm::dot(v, v));
}

Vec3 Normalized(Vec3 v) {
  const float len = Magnitude(v);
  return len > 1e-5f ? v / len : Vec3(0);
}

}  // namespace sn::math
