#pragma once
// DetourMesh: the runtime navigation mesh (Detour), built from baked NavMeshData: path, nearest
// point and ray queries, and the obstacle blocking of polygons. Internal to platform/nav: this
// header names Detour types, so only the navigation sources include it; components use
// NavigationWorld and NavMeshAgent.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavFootprint.h"
#include "platform/nav/NavHit.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavPath.h"

namespace sn {

class DetourMesh {
 public:
  /// Longest polygon corridor of a path.
  static constexpr int kMaxPathPolys = 1024;
  /// Most corners of a straight path.
  static constexpr int kMaxCorners = 256;

  /// Builds the mesh; returns nullptr with `error` set when a tile is malformed (every tile is
  /// checked for a consistent layout before Detour sees it).
  static std::unique_ptr<DetourMesh> Create(const NavMeshData& data, std::string& error);
  /// Checks that `bytes` is one well-formed Detour tile: header, section sizes and every index
  /// inside its range. Fills `why` when it is not.
  static bool ValidateTile(const std::vector<uint8_t>& bytes, std::string& why);
  ~DetourMesh();
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;

  dtNavMesh& nav() { return *nav_; }
  dtNavMeshQuery& query() { return *query_; }
  /// Polygons agents may path through: walkable and not under an active obstacle.
  const dtQueryFilter& pathFilter() const { return pathFilter_; }
  /// Every walkable polygon, blocked or not: where an agent may stand.
  const dtQueryFilter& standFilter() const { return standFilter_; }
  float agentRadius() const { return agentRadius_; }
  float agentHeight() const { return agentHeight_; }
  float agentMaxClimb() const { return agentMaxClimb_; }
  int polygonCount() const;
  int tileCount() const;

  /// The nearest point on the mesh to `p` within the search box of half size `halfExtents`.
  bool FindNearest(Vec3 p, Vec3 halfExtents, bool includeBlocked, dtPolyRef& ref,
                   Vec3& nearest) const;
  /// As above with the default search box (a few units around, an agent height up and down),
  /// widened once when nothing lies inside it.
  bool Locate(Vec3 p, bool includeBlocked, dtPolyRef& ref, Vec3& nearest) const;
  /// A path from `from` to `to` along unblocked polygons. Returns false (status Invalid) when
  /// either end is off the mesh or nothing connects; a path that ends short of `to` because it
  /// cannot be reached is Partial.
  bool CalculatePath(Vec3 from, Vec3 to, NavPath& path);
  /// The polygons from `start` (on `startRef`) to `end` (on `endRef`) over unblocked ground, in
  /// a buffer the mesh keeps until the next search. False when nothing connects. When `endRef`
  /// cannot be reached the corridor ends at the reachable polygon nearest to it, `partial` is
  /// set and `end` becomes the nearest point of that polygon.
  bool FindCorridor(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3& end,
                    const dtPolyRef*& polys, int& count, bool& partial);
  /// The straight path (corners) through `polys` from `start` to `end`; with `maxCorners` below
  /// kMaxCorners, only that many of its first corners (the same as the whole path's).
  std::vector<Vec3> StraightPath(Vec3 start, Vec3 end, const dtPolyRef* polys, int count,
                                 int maxCorners = kMaxCorners) const;
  /// The nearest point on unblocked polygons within `maxDistance` of `point`.
  bool SamplePosition(Vec3 point, float maxDistance, NavHit& hit) const;
  /// Walks the mesh surface in a straight line from `from` towards `to`; true when an edge of
  /// the mesh (or a blocked polygon) stops it first, with the stopping point in `hit`.
  bool Raycast(Vec3 from, Vec3 to, NavHit& hit) const;

  /// Blocks every polygon under one of `footprints` (already grown by the agent radius) and
  /// frees the polygons blocked before that are no longer covered.
  void SetBlocked(const std::vector<NavFootprint>& footprints);
  /// Path searches run on this mesh (FindCorridor calls).
  uint64_t searchCount() const { return searchCount_; }
  /// Polygons blocked now.
  size_t blockedCount() const { return blocked_.size(); }

 private:
  DetourMesh() = default;
  // True if polygon `ref` lies under `footprint`.
  bool Covers(const NavFootprint& footprint, dtPolyRef ref) const;

  struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const;
  };
  std::unique_ptr<dtNavMesh, NavMeshDeleter> nav_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  dtQueryFilter pathFilter_;
  dtQueryFilter standFilter_;
  float agentRadius_ = 0;
  float agentHeight_ = 0;
  float agentMaxClimb_ = 0;
  float cellSize_ = 0;
  std::vector<dtPolyRef> blocked_;
  uint64_t searchCount_ = 0;
  std::vector<dtPolyRef> corridor_ = std::vector<dtPolyRef>(kMaxPathPolys);  // FindCorridor's
};

}  // namespace sn
