#include "platform/nav/NavGeometry.h"

#include <cmath>

namespace sn {

void NavGeometry::BoxTriangles(const Mat4& localToWorld, Vec3 center, Vec3 size,
                               std::vector<Vec3>& corners, std::vector<int>& indices) {
  const Vec3 h = glm::abs(size) * 0.5f;
  const int base = static_cast<int>(corners.size());
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    corners.push_back(Vec3(localToWorld * Vec4(local, 1.0f)));
  }
  // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Faces are wound so that cross(b - a, c - a)
  // points out of the box, the convention the bake uses to tell floors from ceilings.
  static const int kFaces[6][4] = {
      {0, 4, 6, 2},  // -x
      {1, 3, 7, 5},  // +x
      {0, 1, 5, 4},  // -y
      {2, 6, 7, 3},  // +y
      {0, 2, 3, 1},  // -z
      {4, 5, 7, 6},  // +z
  };
  // A mirroring transform (negative determinant) flips the winding back.
  const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0;
  for (const auto& f : kFaces) {
    const int a = base + f[0], b = base + f[1], c = base + f[2], d = base + f[3];
    if (mirrored) {
      indices.insert(indices.end(), {a, c, b, a, d, c});
    } else {
      indices.insert(indices.end(), {a, b, c, a, c, d});
    }
  }
}

void NavGeometry::AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, bool isWalkable) {
  std::vector<Vec3> points;
  std::vector<int> indices;
  BoxTriangles(localToWorld, center, size, points, indices);
  AddTriangles(points, indices, isWalkable);
}

bool NavGeometry::AddTriangles(const std::vector<Vec3>& points, const std::vector<int>& indices,
                               bool isWalkable) {
  if (indices.size() % 3 != 0) return false;
  for (int i : indices) {
    if (i < 0 || static_cast<size_t>(i) >= points.size()) return false;
  }
  for (Vec3 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  const int base = static_cast<int>(vertexCount());
  for (Vec3 p : points)
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
  for (int i : indices)
    triangles.push_back(base + i);
  walkable.insert(walkable.end(), indices.size() / 3, isWalkable ? 1 : 0);
  return true;
}

bool NavGeometry::Bounds(Vec3& lo, Vec3& hi) const {
  if (vertices.empty()) return false;
  lo = hi = Vec3(vertices[0], vertices[1], vertices[2]);
  for (size_t i = 0; i < vertices.size(); i += 3) {
    const Vec3 p(vertices[i], vertices[i + 1], vertices[i + 2]);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return true;
}

}  // namespace sn
