#pragma once
// NavGeometry: the input of a navigation mesh bake: a world-space triangle soup with a walkable
// flag per triangle, and the footprints of the obstacles the mesh must be able to close off.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavFootprint.h"

namespace sn {

struct NavGeometry {
  std::vector<float> vertices;          ///< x, y, z per vertex
  std::vector<int> triangles;           ///< three vertex indices per triangle
  std::vector<uint8_t> walkable;        ///< per triangle: 1 = agents may stand on it, 0 = solid
  std::vector<NavFootprint> obstacles;  ///< obstacle footprints (not grown by the agent radius)

  size_t vertexCount() const { return vertices.size() / 3; }
  size_t triangleCount() const { return triangles.size() / 3; }

  /// The eight corners and twelve triangles (36 indices) of the box `center` +- `size` / 2 in
  /// the local space of `localToWorld`, wound so that cross(b - a, c - a) points outward.
  static void BoxTriangles(const Mat4& localToWorld, Vec3 center, Vec3 size,
                           std::vector<Vec3>& points, std::vector<int>& indices);
  /// Adds the twelve triangles of the box `center` +- `size` / 2 in the local space of
  /// `localToWorld`.
  void AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, bool isWalkable);
  /// Adds world-space triangles; `indices` count from 0 into `points`. Returns false (and adds
  /// nothing) when an index is out of range or a point is not finite.
  bool AddTriangles(const std::vector<Vec3>& points, const std::vector<int>& indices,
                    bool isWalkable);
  /// Lower and upper corners of all vertices; false when there are none.
  bool Bounds(Vec3& lo, Vec3& hi) const;
};

}  // namespace sn
