#pragma once
// NavPath: the result of a path query: whether the destination is reached and the corners of the
// straight path, the start first and the (reachable) end last.

#include <vector>

#include "platform/core/Math.h"

namespace sn {

enum class NavPathStatus {
  Complete = 0,  ///< the path ends at the destination
  Partial = 1,   ///< the destination cannot be reached; the path ends as close as it gets
  Invalid = 2,   ///< no path (an end off the mesh, or no mesh)
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;

  /// The length of the polyline through the corners.
  float length() const {
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i)
      total += glm::distance(corners[i - 1], corners[i]);
    return total;
  }
  void Clear() {
    status = NavPathStatus::Invalid;
    corners.clear();
  }
};

}  // namespace sn
