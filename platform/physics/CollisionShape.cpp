/*
 * Answers distance, normal and cast queries about a box, sphere or capsule centred at the origin
 * of its own frame. The factories fold negative sizes to positive ones, and the queries switch on
 * the kind and rely on that. Cast first uses SignedDistance to turn away a start that overlaps,
 * then treats the swept sphere as a ray against the shape grown by the sweep radius, which the ray
 * helpers solve in closed form. Those helpers write their results on a hit and leave them alone on
 * a miss.
 */
#include "platform/physics/CollisionShape.h"

#include <algorithm>
#include <cmath>

namespace sn {

namespace {

Vec3 Axis(int i) {
  Vec3 v(0);
  v[i] = 1;
  return v;
}

// Entry of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t, Vec3& n) {
  const Vec3 oc = o - c;
  const float b = glm::dot(oc, d);
  const float cc = glm::dot(oc, oc) - r * r;
  // Outside the sphere cc is positive; b > 0 then means the ray heads away from the centre, so
  // both roots would lie behind it.
  if (cc <= 0 || b > 0) return false;
  // The quadratic has no leading factor because d has unit length. From (-3,0,0) along +x to a
  // unit sphere at the origin: b = -3, cc = 8, disc = 1, so t = 3 - 1 = 2.
  const float disc = b * b - cc;
  if (disc < 0) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  n = math::Normalized(o + d * t - c);
  return true;
}

// Entry of a ray into the capsule around segment a-b; false when it misses or starts inside.
bool RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, float& t, Vec3& n) {
  bool hit = false;
  float best = math::kInfinity;
  float tc;
  Vec3 nc;
  if (RaySphere(o, d, a, r, tc, nc) && tc < best) {
    best = tc;
    n = nc;
    hit = true;
  }
  if (RaySphere(o, d, b, r, tc, nc) && tc < best) {
    best = tc;
    n = nc;
    hit = true;
  }
  const Vec3 ba = b - a;
  const float len2 = glm::dot(ba, ba);
  // A segment this short has no side wall, and dividing by its length would blow up; the two cap
  // spheres already cover it.
  if (len2 > 1e-12f) {
    const Vec3 oa = o - a;
    // Removing the parts along the axis turns the side wall into a circle of radius r, so a plain
    // quadratic finds the entry.
    const Vec3 dPerp = d - ba * (glm::dot(d, ba) / len2);
    const Vec3 oPerp = oa - ba * (glm::dot(oa, ba) / len2);
    const float qa = glm::dot(dPerp, dPerp);
    const float qb = glm::dot(oPerp, dPerp);
    const float qc = glm::dot(oPerp, oPerp) - r * r;
    // A tiny qa means the ray runs along the axis, and qc <= 0 that it starts within the endless
    // cylinder. Either way it can enter through a cap alone.
    if (qa > 1e-12f && qc > 0) {
      const float disc = qb * qb - qa * qc;
      if (disc >= 0) {
        const float tb = (-qb - std::sqrt(disc)) / qa;
        if (tb >= 0 && tb < best) {
          const Vec3 p = o + d * tb;
          const float s = glm::dot(p - a, ba) / len2;
          // A wall hit past either end lies on the endless cylinder but not on the capsule.
          if (s >= 0 && s <= 1) {
            best = tb;
            n = math::Normalized(p - (a + ba * s));
            hit = true;
          }
        }
      }
    }
  }
  if (hit) t = best;
  return hit;
}

// Entry of a ray into the box of half extents h (slab test); false when it misses or starts
// inside.
bool RayBox(Vec3 o, Vec3 d, Vec3 h, float& t, Vec3& n) {
  // The ray is in the box between the latest slab entry and the earliest slab exit. From (-3,0,0)
  // along +x with h = 1, the x slab gives 2 and 4, y and z are skipped as parallel, and the result
  // is t = 2 with normal (-1,0,0).
  float tEnter = -math::kInfinity;
  float tExit = math::kInfinity;
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab either misses the box outright or is not limited by the axis;
    // skipping it also avoids a division by zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    float sign = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return false;
  }
  // A negative tExit puts the box behind the ray; a negative tEnter alone means the ray starts
  // inside.
  if (enterAxis < 0 || tExit < 0 || tEnter < 0) return false;
  t = tEnter;
  n = Axis(enterAxis) * enterSign;
  return true;
}

// Entry of a sphere of radius r swept from o along d into the box of half extents h: the first
// entry into the union of the box grown by r along each single axis and the twelve edge capsules.
bool SweepBox(Vec3 o, Vec3 d, Vec3 h, float r, float& t, Vec3& n) {
  bool hit = false;
  float best = math::kInfinity;
  float tc;
  Vec3 nc;
  // These boxes give the flat faces of the rounded box. Growing all axes at once would make its
  // corners square and report contacts too early.
  for (int i = 0; i < 3; ++i) {
    Vec3 grown = h;
    grown[i] += r;
    if (RayBox(o, d, grown, tc, nc) && tc < best) {
      best = tc;
      n = nc;
      hit = true;
    }
  }
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    for (int sj = -1; sj <= 1; sj += 2) {
      for (int sk = -1; sk <= 1; sk += 2) {
        // Here i is the direction of the edge, and the signs sj and sk pick one of the four edges
        // parallel to it. The capsule caps also round off the corners.
        Vec3 a(0);
        a[j] = static_cast<float>(sj) * h[j];
        a[k] = static_cast<float>(sk) * h[k];
        Vec3 b = a;
        a[i] = -h[i];
        b[i] = h[i];
        if (RayCapsule(o, d, a, b, r, tc, nc) && tc < best) {
          best = tc;
          n = nc;
          hit = true;
        }
      }
    }
  }
  if (hit) t = best;
  return hit;
}

// Clamping the projection to 0..1 makes points past an end measure to that end; a segment of zero
// length measures to a.
float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ba = b - a;
  const float len2 = glm::dot(ba, ba);
  const float s = len2 > 0 ? math::Clamp01(glm::dot(p - a, ba) / len2) : 0.0f;
  return glm::length(p - (a + ba * s));
}

}  // namespace

CollisionShape CollisionShape::Box(Vec3 halfExtents) {
  CollisionShape s;
  s.kind = ShapeKind::Box;
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

CollisionShape CollisionShape::Sphere(float radius) {
  CollisionShape s;
  s.kind = ShapeKind::Sphere;
  s.radius = std::fabs(radius);
  return s;
}

CollisionShape CollisionShape::Capsule(float radius, float height, int axis) {
  CollisionShape s;
  s.kind = ShapeKind::Capsule;
  s.radius = std::fabs(radius);
  // The caps take one radius off each half: height 2 and radius 0.5 leave 1 - 0.5 = 0.5.
  s.halfSegment = std::max(0.0f, std::fabs(height) * 0.5f - s.radius);
  s.axis = std::clamp(axis, 0, 2);
  return s;
}

float CollisionShape::SignedDistance(Vec3 p) const {
  switch (kind) {
    case ShapeKind::Box: {
      // q is how far p lies beyond each pair of faces. For h = (1,1,1), p = (4,5,0) gives q =
      // (3,4,-1) and distance 5, while p = (0.5,0,0) gives (-0.5,-1,-1) and -0.5.
      const Vec3 q = glm::abs(p) - halfExtents;
      const float outside = glm::length(glm::max(q, Vec3(0)));
      const float inside = std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
      return outside + inside;
    }
    case ShapeKind::Sphere:
      return glm::length(p) - radius;
    case ShapeKind::Capsule: {
      const Vec3 e = Axis(axis) * halfSegment;
      return SegmentDistance(p, -e, e) - radius;
    }
  }
  return math::kInfinity;
}

Vec3 CollisionShape::SurfaceNormal(Vec3 p) const {
  switch (kind) {
    case ShapeKind::Box: {
      const Vec3 outside = p - glm::clamp(p, -halfExtents, halfExtents);
      if (glm::dot(outside, outside) > 1e-14f) return glm::normalize(outside);
      // Inside the box, the largest (least negative) q belongs to the nearest face; a tie goes to
      // the lower axis.
      const Vec3 q = glm::abs(p) - halfExtents;
      int face = 0;
      if (q.y > q[face]) face = 1;
      if (q.z > q[face]) face = 2;
      return Axis(face) * (p[face] < 0 ? -1.0f : 1.0f);
    }
    case ShapeKind::Sphere:
      return glm::dot(p, p) > 1e-14f ? glm::normalize(p) : Axis(1);
    case ShapeKind::Capsule: {
      const float s = math::Clamp(p[axis], -halfSegment, halfSegment);
      const Vec3 d = p - Axis(axis) * s;
      // A point on the axis has no radial direction, so a neighbouring axis, which is
      // perpendicular, stands in.
      return glm::dot(d, d) > 1e-14f ? glm::normalize(d) : Axis((axis + 1) % 3);
    }
  }
  return Axis(1);
}

float CollisionShape::NearestOnSegment(Vec3 a, Vec3 b, float& t) const {
  // The signed distance of a convex shape is convex, so along the segment it has a single
  // valley: a golden-section search finds it.
  const auto at = [&](float u) { return SignedDistance(a + (b - a) * u); };
  constexpr float kRatio = 0.6180340f;
  float lo = 0, hi = 1;
  float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = at(x1), f2 = at(x2);
  // Each pass keeps 0.618 of the bracket and reuses one of the two samples, so it costs one new
  // distance. After 32 passes the bracket is about 2e-7 wide.
  for (int i = 0; i < 32; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = at(x2);
    }
  }
  t = 0.5f * (lo + hi);
  float best = at(t);
  // The search closes in on 0 or 1 without reaching them, so the ends are tested themselves.
  for (float end : {0.0f, 1.0f}) {
    const float f = at(end);
    if (f < best) {
      best = f;
      t = end;
    }
  }
  return best;
}

Vec3 CollisionShape::LocalHalfSize() const {
  switch (kind) {
    case ShapeKind::Box:
      return halfExtents;
    case ShapeKind::Sphere:
      return Vec3(radius);
    case ShapeKind::Capsule:
      return Vec3(radius) + Axis(axis) * halfSegment;
  }
  return Vec3(0);
}

bool CollisionShape::Cast(Vec3 origin, Vec3 dir, float sweepRadius, float maxDistance,
                          float& distance, Vec3& normal) const {
  if (SignedDistance(origin) <= sweepRadius) return false;
  float t = 0;
  Vec3 n(0);
  bool hit = false;
  switch (kind) {
    case ShapeKind::Box:
      hit = sweepRadius > 0 ? SweepBox(origin, dir, halfExtents, sweepRadius, t, n)
                            : RayBox(origin, dir, halfExtents, t, n);
      break;
    case ShapeKind::Sphere:
      hit = RaySphere(origin, dir, Vec3(0), radius + sweepRadius, t, n);
      break;
    case ShapeKind::Capsule: {
      const Vec3 e = Axis(axis) * halfSegment;
      hit = RayCapsule(origin, dir, -e, e, radius + sweepRadius, t, n);
      break;
    }
  }
  // A contact at exactly maxDistance still counts. The outputs are written after this check, so a
  // miss leaves them unchanged.
  if (!hit || t > maxDistance) return false;
  distance = t;
  normal = n;
  return true;
}

}  // namespace sn
