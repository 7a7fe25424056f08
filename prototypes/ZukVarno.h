#pragma once
// ZukVarno: a chaser that jumps instead of walking. Every `waitInterval` seconds it asks the
// navigation mesh for a path from its agent to the PlayerController and teleports its agent
// `jumpInterval` units along that path (to the path's end when it is shorter), never closer
// than 0.3 units to the player. While there is no complete path to the player it asks again
// every frame and does not move. Its agent's own steering is never given a destination.

#include <vector>

#include "platform/scene/Engine.h"

namespace sn {

class NavMeshAgent;
class PlayerController;
class WayPoint;

class ZukVarno : public Component {
  SN_COMPONENT(ZukVarno, Component)

 public:
  /// How close to the target a jump may land.
  static constexpr float kNearest = 0.3f;

  /// The waypoint nearest to the chaser when the scene starts.
  Ref<WayPoint> wp1;
  Ref<WayPoint> wp2;
  Ref<PlayerController> target;
  std::vector<Ref<WayPoint>> allWPs;
  Ref<NavMeshAgent> agent;
  /// Corners of the last path found to the target.
  std::vector<Vec3> path;
  float waitInterval = 2;
  float jumpInterval = 2;

  static void Describe(TypeBuilder<ZukVarno>& t);

  /// Finds a path to the target into `path`; false without a target, agent or complete path.
  bool SearchForPlayer();
  /// The point `jumpInterval` along `path` from the chaser, kept kNearest away from `goal`.
  Vec3 JumpPoint(Vec3 goal) const;

  void Start() override;

 private:
  Routine Job();
  WayPoint* NearestWayPoint() const;
};

}  // namespace sn
