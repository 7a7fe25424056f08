#pragma once
// Math for the whole game: vectors, quaternions, Euler angles, look-at, and small helpers.
//
// Rotation convention (used everywhere, tested in tests/core):
// - Y is up, +Z is forward, +X is right (the viewer's frame is left-handed: looking along +Z
//   with +X to the right).
// - Euler angles are in degrees: x = pitch (positive tilts forward downward), y = yaw (positive
//   turns forward from +Z toward +X, clockwise seen from above), z = roll. They are applied
//   roll first, then pitch, then yaw: q = yaw * pitch * roll. Angles read back lie in [0, 360).
// Backed by GLM; every layer may use these aliases.

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sn {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An RGBA colour, each channel in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

/// The identity rotation.
inline Quat Identity() {
  return Quat(1, 0, 0, 0);
}
/// Rotation from Euler angles in degrees (roll, then pitch, then yaw).
Quat FromEuler(Vec3 degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 ToEuler(Quat q);
/// Rotation of `degrees` about `axis` (need not be normalised).
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
/// A zero forward gives the identity.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// The rotated forward (+Z), right (+X) and up (+Y) axes.
inline Vec3 Forward(Quat q) {
  return q * kForward;
}
inline Vec3 Right(Quat q) {
  return q * kRight;
}
inline Vec3 Up(Quat q) {
  return q * kUp;
}
/// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
/// Angle in degrees between two vectors, in [0, 180]; 0 when either is zero.
float Angle(Vec3 a, Vec3 b);

/// An angle brought into [0, 360).
float WrapDegrees(float degrees);
/// Shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  ///< t clamped to [0, 1]
Vec3 Lerp(Vec3 a, Vec3 b, float t);     ///< t clamped to [0, 1]
/// Moves `current` toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Distance(Vec3 a, Vec3 b);
/// `v` scaled to length 1, or zero when `v` is (nearly) zero.
Vec3 Normalized(Vec3 v);
float Magnitude(Vec3 v);

}  // namespace math
}  // namespace sn
