/*
 * Turns a box into a convex ground outline with a height range, grows it, and tests it against
 * points and polygons. FromBox produces a counter-clockwise hull, and Expanded and Contains rely
 * on that winding to tell inside from outside. Contains and Overlaps look only at the outline, so
 * heights are left to the caller.
 */
#include "platform/nav/NavFootprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sn {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; counter-clockwise with x right and z up.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // An upright box puts its top and bottom corners on the same (x, z), so eight points shrink to
  // four.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Vec2> hull(points.size() * 2);
  size_t k = 0;
  for (Vec2 p : points) {
    // Keeps left turns only; for (0,0), (1,0), (2,0) the cross product is 0 and the middle point
    // goes.
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 1e-9f)
      --k;
    hull[k++] = p;
  }
  // The way back starts at the second-last point; `lower` stops it from popping the end of the
  // first chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 1e-9f)
      --k;
    hull[k++] = points[i];
  }
  // The return chain ends on the starting point again, so that duplicate is dropped.
  hull.resize(k - 1);
  return hull;
}

// The interval covered by `poly` along `axis`.
void Project(const std::vector<Vec2>& poly, Vec2 axis, float& lo, float& hi) {
  lo = std::numeric_limits<float>::max();
  hi = std::numeric_limits<float>::lowest();
  for (Vec2 p : poly) {
    const float d = glm::dot(p, axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// True if some edge normal of `a` separates the two (overlap along it at most `margin`).
bool Separated(const std::vector<Vec2>& a, const std::vector<Vec2>& b, float margin) {
  for (size_t i = 0; i < a.size(); ++i) {
    const Vec2 e = a[(i + 1) % a.size()] - a[i];
    const float len = glm::length(e);
    if (len < 1e-6f) continue;
    const Vec2 axis(e.y / len, -e.x / len);
    float alo, ahi, blo, bhi;
    Project(a, axis, alo, ahi);
    Project(b, axis, blo, bhi);
    // With intervals [0, 2] and [1.5, 3] the overlap is 0.5, so a margin of 0.5 counts as
    // separated.
    if (std::min(ahi, bhi) - std::max(alo, blo) <= margin) return true;
  }
  return false;
}

}  // namespace

NavFootprint NavFootprint::FromBox(const Mat4& localToWorld, Vec3 center, Vec3 size) {
  NavFootprint f;
  std::vector<Vec2> corners;
  f.minY = std::numeric_limits<float>::max();
  f.maxY = std::numeric_limits<float>::lowest();
  const Vec3 h = glm::abs(size) * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    const Vec3 w = Vec3(localToWorld * Vec4(local, 1.0f));
    corners.emplace_back(w.x, w.z);
    f.minY = std::min(f.minY, w.y);
    f.maxY = std::max(f.maxY, w.y);
  }
  f.outline = ConvexHull(std::move(corners));
  return f;
}

NavFootprint NavFootprint::Expanded(float distance, float down) const {
  NavFootprint f = *this;
  // The bottom drops even when the outline is empty or is not grown.
  f.minY -= down;
  if (empty() || distance <= 0) return f;
  const size_t n = outline.size();
  // Each edge moved out along its normal; neighbouring moved edges meet at the new corner.
  std::vector<Vec2> normals(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 e = glm::normalize(outline[(i + 1) % n] - outline[i]);
    normals[i] = Vec2(e.y, -e.x);  // outward for a counter-clockwise outline
  }
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = normals[(i + n - 1) % n];
    const Vec2 b = normals[i];
    const Vec2 bisector = glm::normalize(a + b);
    // At a square corner this is about 0.707, so growing by 0.5 moves the corner about 0.707; the
    // floor of 0.2 limits the move to five times `distance`.
    const float cosHalf = std::max(glm::dot(bisector, b), 0.2f);  // caps very sharp corners
    f.outline[i] = outline[i] + bisector * (distance / cosHalf);
  }
  return f;
}

bool NavFootprint::Contains(Vec2 p, float margin) const {
  if (empty()) return false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[(i + 1) % outline.size()];
    const float len = glm::length(b - a);
    if (len < 1e-6f) continue;
    // The quotient is the distance from the edge line, positive on the inner side.
    if (Cross(a, b, p) / len <= margin) return false;
  }
  return true;
}

bool NavFootprint::Overlaps(const std::vector<Vec2>& poly, float margin) const {
  if (empty() || poly.size() < 3) return false;
  // Edge normals of both shapes must be tried, since either may hold the only separating axis.
  return !Separated(outline, poly, margin) && !Separated(poly, outline, margin);
}

}  // namespace sn
