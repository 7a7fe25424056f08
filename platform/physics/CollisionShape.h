#pragma once
// CollisionShape: the geometry of one collider in its own frame (centred at the origin, already
// scaled), with the exact queries the physics world answers analytically: signed distance, point
// containment, ray and swept-sphere casts. Boxes, spheres and capsules; a capsule lies along one
// of the local axes.

#include <cstdint>

#include "platform/core/Math.h"

namespace sn {

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

struct CollisionShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 halfExtents{0.5f};  ///< Box: half the size along each axis.
  float radius = 0.5f;     ///< Sphere and capsule.
  float halfSegment = 0;   ///< Capsule: half the distance between the two cap centres.
  int axis = 1;            ///< Capsule: 0 = x, 1 = y, 2 = z.

  static CollisionShape Box(Vec3 halfExtents);
  static CollisionShape Sphere(float radius);
  /// A capsule of total `height` (caps included); a height below 2 * radius gives a sphere.
  static CollisionShape Capsule(float radius, float height, int axis);

  bool operator==(const CollisionShape&) const = default;

  /// Distance from a local point to the surface: negative inside, positive outside.
  float SignedDistance(Vec3 p) const;
  /// The point lies inside or within `tolerance` of the surface.
  bool Contains(Vec3 p, float tolerance = 1e-4f) const { return SignedDistance(p) <= tolerance; }
  /// The outward surface normal at the surface point nearest to `p` (inside: the nearest face).
  Vec3 SurfaceNormal(Vec3 p) const;
  /// The point of the segment a-b deepest in (or nearest to) the shape: gives its parameter t in
  /// [0, 1] and returns its signed distance. Exact for any t where the distance is smallest.
  float NearestOnSegment(Vec3 a, Vec3 b, float& t) const;
  /// Half the size of the local axis-aligned bounding box.
  Vec3 LocalHalfSize() const;
  /// The nearest contact of a sphere of `sweepRadius` (0 for a ray) moving from `origin` along
  /// the unit vector `dir`, within `maxDistance`. Gives the travelled distance and the outward
  /// surface normal at the contact. A cast that starts overlapping the shape reports nothing;
  /// check SignedDistance(origin) <= sweepRadius first to tell that case apart.
  bool Cast(Vec3 origin, Vec3 dir, float sweepRadius, float maxDistance, float& distance,
            Vec3& normal) const;
};

}  // namespace sn
