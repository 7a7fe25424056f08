#pragma once
// NavMeshBuilder: bakes a tiled navigation mesh from a triangle soup with Recast and packs each
// tile with Detour. The ground under every obstacle footprint of the input (grown by the agent
// radius) is baked into polygons of its own, so an obstacle later blocks exactly its area.

#include <string>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshData.h"

namespace sn {

class NavMeshBuilder {
 public:
  /// Bakes `geometry` with `settings` (sanitised first). Returns false with `error` set when
  /// the input cannot be baked (no triangles, a world too large for the tile grid, a Recast
  /// failure). A bake that finds no walkable ground succeeds with no tiles. The tiles are
  /// baked on up to `workerThreads` threads (see WorkerThreads::Resolve; 1 starts none); the
  /// result is the same whatever the count.
  static bool Build(const NavGeometry& geometry, const NavBuildSettings& settings, NavMeshData& out,
                    std::string& error, int workerThreads = 0);
};

}  // namespace sn
