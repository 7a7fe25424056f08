#pragma once
// NavBuildSettings: how a navigation mesh is baked: the agent it is baked for and the voxel
// grid it is built on. Scenes override the defaults in their "navigation" settings section.

#include <string>
#include <vector>

namespace sn {

struct NavBuildSettings {
  float agentRadius = 0.5f;     ///< units; walls keep agents' centres this far away
  float agentHeight = 2.0f;     ///< units; the clearance an agent needs under ceilings
  float agentMaxClimb = 0.4f;   ///< units; the highest step an agent walks up
  float agentMaxSlope = 45.0f;  ///< degrees; steeper surfaces are not walkable
  float cellSize = 0.25f;       ///< units; horizontal voxel size (about agentRadius / 2)
  float cellHeight = 0.1f;      ///< units; vertical voxel size
  int tileSize = 64;            ///< cells along one side of a tile (16 units at the default size)

  /// A copy with every out-of-range or non-finite value replaced by its default; each
  /// replacement is described in `problems` (one line per field).
  NavBuildSettings Sanitized(std::vector<std::string>* problems = nullptr) const;
};

}  // namespace sn
