#pragma once
// NavMeshData: a baked navigation mesh as plain bytes: the tile grid and each tile's Detour
// data, plus the agent it was baked for. This is what the bake produces, what the disk cache
// stores and what the runtime mesh is built from.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sn {

/// Polygon flags and area ids stored in the baked tiles.
namespace navpoly {
inline constexpr uint16_t kWalk = 1;             ///< every polygon agents may use
inline constexpr uint16_t kBlocked = 2;          ///< set at run time under an active obstacle
inline constexpr uint8_t kAreaGround = 63;       ///< ordinary walkable ground
inline constexpr uint8_t kAreaObstacleZone = 1;  ///< ground under an obstacle known at bake time
}  // namespace navpoly

struct NavMeshData {
  Vec3 origin{0};        ///< world position of the tile grid's lower corner
  float tileWidth = 0;   ///< units along x
  float tileHeight = 0;  ///< units along z
  int maxTiles = 0;
  int maxPolys = 0;    ///< per tile
  float cellSize = 0;  ///< the voxel size the tiles were baked with
  float agentRadius = 0;
  float agentHeight = 0;
  float agentMaxClimb = 0;
  std::vector<std::vector<uint8_t>> tiles;  ///< one Detour tile blob each

  /// Total bytes of tile data.
  size_t byteSize() const {
    size_t n = 0;
    for (const auto& t : tiles)
      n += t.size();
    return n;
  }
};

}  // namespace sn
