/*
 * Supplies the box to the bake by appending its world-space triangles to the caller's arrays.
 */
#include "platform/nav/NavBox.h"

#include "platform/nav/NavGeometry.h"

namespace sn {

void NavBox::CollectTriangles(std::vector<Vec3>& points, std::vector<int>& indices) const {
  NavGeometry::BoxTriangles(transform().localToWorld(), center, size, points, indices);
}

}  // namespace sn
