#pragma once
// DetourTwin: the benchmark's chasing agents in Detour alone, on the engine's own mesh. Each agent
// is a path corridor that takes a target renewed every frame (sliding the path's end for a small
// move, planning the path again otherwise), then walks toward its next corners at a fixed speed:
// the Detour work the engine's agents do, without their components, transforms and service.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <vector>

#include "platform/core/Math.h"

class DetourTwin {
 public:
  /// Agents at `starts` on `mesh`, walking at `speed` units per second.
  DetourTwin(const dtNavMesh& mesh, const dtQueryFilter& filter,
             const std::vector<sn::Vec3>& starts, float speed);
  ~DetourTwin();
  DetourTwin(const DetourTwin&) = delete;
  DetourTwin& operator=(const DetourTwin&) = delete;

  /// Every agent heads for `target` and walks for `dt` seconds.
  void Step(sn::Vec3 target, float dt);
  /// Where the first agent stands (so that the work cannot be optimised away).
  sn::Vec3 firstPosition() const;

 private:
  struct Agent {
    dtPathCorridor corridor;
    sn::Vec3 destination{0};
    bool hasPath = false;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const;
  };
  bool Locate(sn::Vec3 p, dtPolyRef& ref, sn::Vec3& nearest) const;
  void Head(Agent& agent, sn::Vec3 target);
  void Plan(Agent& agent, dtPolyRef endRef, sn::Vec3 end);
  void Walk(Agent& agent, float distance);

  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  const dtQueryFilter& filter_;
  std::vector<std::unique_ptr<Agent>> agents_;
  std::vector<dtPolyRef> path_;
  float speed_;
};
