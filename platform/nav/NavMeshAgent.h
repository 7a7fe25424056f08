#pragma once
// NavMeshAgent: a character that walks the navigation mesh. Give it a destination and it
// follows the shortest path over unblocked ground, at up to `speed`, speeding up and slowing
// down by `acceleration`, and stops `stoppingDistance` short of the end. The navigation step
// (after every component's Update, by the scaled frame time) moves it and writes its object's
// position (the mesh point raised by `baseOffset`) and, with updateRotation, turns it toward
// its motion by at most `angularSpeed`.
//
// Rules (details in docs/nav.md):
// - speed 0, isStopped or time scale 0: the agent stands still (at once, no braking) and keeps
//   its destination and path;
// - SetVelocity overrides the agent's own steering for the next navigation step only: it moves
//   by that velocity (sliding along mesh edges, ignoring speed and acceleration), then steering
//   resumes, with the path planned again from where the agent was carried to;
// - Warp teleports onto the mesh and clears the path; moving the object's transform directly
//   also re-seats the agent there, keeping its destination;
// - paths are computed at once (pathPending is always false); obstacles that change re-plan
//   every agent before its next step.

#include <memory>
#include <vector>

#include "platform/nav/NavPath.h"
#include "platform/scene/Component.h"

namespace sn {

class DetourMesh;
class NavigationWorld;

class NavMeshAgent final : public Component {
  SN_COMPONENT(NavMeshAgent, Component)

 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;          ///< top speed, units per second
  float angularSpeed = 120;    ///< turning speed, degrees per second
  float acceleration = 8;      ///< units per second squared, for speeding up and braking
  float stoppingDistance = 0;  ///< stop this far (along the path) before the end
  bool autoBraking = true;     ///< slow down before the end instead of stopping dead
  float radius = 0.5f;         ///< informational: the mesh is baked for the scene's agent radius
  float height = 2.0f;         ///< informational, as radius
  float baseOffset = 0;        ///< the object stands this far above the mesh surface
  bool updateRotation = true;  ///< turn the object toward its motion

  static void Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .State("destination", &NavMeshAgent::destination)
        .State("velocity", &NavMeshAgent::velocity)
        .State("hasPath", &NavMeshAgent::hasPath);
  }

  /// Sets the destination and plans the path at once. The destination is moved to the nearest
  /// unblocked ground; an unreachable one gives a partial path to the nearest reachable point.
  /// Returns false (changing nothing) when the agent is disabled or inactive, there is no
  /// mesh, the agent is not on it or the point is nowhere near it.
  bool SetDestination(Vec3 target);
  /// The last destination set (the agent's position when none is set).
  Vec3 destination() const;
  /// The agent's velocity over the last navigation step, or the velocity just written.
  Vec3 velocity() const { return velocity_; }
  /// Moves the agent by `v` in the next navigation step instead of its own steering.
  void SetVelocity(Vec3 v);
  /// Teleports onto the nearest ground (no path is walked) and clears the path. False (and no
  /// move) when the point is nowhere near the mesh or the agent is disabled or inactive.
  bool Warp(Vec3 position);
  bool isStopped() const { return stopped_; }
  /// Stops (true) or resumes (false) movement along the path; the path is kept.
  void SetStopped(bool stopped) { stopped_ = stopped; }
  /// Forgets the destination and the path.
  void ResetPath();

  bool hasPath() const { return hasPath_; }
  /// Always false: paths are computed at once.
  bool pathPending() const { return false; }
  NavPathStatus pathStatus() const { return hasPath_ ? status_ : NavPathStatus::Invalid; }
  /// The corners of the current path: the agent's own position first, the (reachable) end
  /// last. Empty without a path.
  std::vector<Vec3> corners() const;
  /// The length of the rest of the path (0 without a path).
  float remainingDistance() const;
  /// remainingDistance() <= distance, answered by the path's first stretch alone when that is
  /// already longer (the rest of a long path is not measured).
  bool RemainingDistanceAtMost(float distance) const;
  /// The next corner the agent heads for (its position without a path).
  Vec3 steeringTarget() const;
  /// True once the agent stands on the current mesh.
  bool isOnNavMesh() const;
  /// The current speed along the path (what acceleration changes).
  float currentSpeed() const { return currentSpeed_; }
  /// A path from the agent's position to `target`, without changing the agent's own path.
  bool CalculatePath(Vec3 target, NavPath& path) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  struct Motion;
  struct Corners;
  struct CorridorSnapshot;

  /// One navigation step of `dt` seconds (called by the world).
  void Advance(NavigationWorld& world, float dt);
  NavigationWorld* World() const;
  // Seats the agent at the ground nearest to `p` (object position, base offset included).
  bool Place(NavigationWorld& world, Vec3 objectPosition);
  // Makes sure the agent stands on the world's current mesh.
  bool EnsurePlaced(NavigationWorld& world);
  // Plans the path to the destination from where the agent stands.
  void Replan(NavigationWorld& world);
  // Replan for a destination already located on the mesh at `end` on polygon `endRef` (0: off
  // the mesh, so no path).
  void PlanTo(NavigationWorld& world, uint64_t endRef, Vec3 end);
  // Walks `distance` along the path.
  void WalkAlongPath(NavigationWorld& world, float distance);
  void MoveBy(NavigationWorld& world, Vec3 delta);
  // MoveBy for a step along the path; false when the agent came out in a polygon its path does
  // not cross.
  bool MoveAlongCorridor(NavigationWorld& world, Vec3 delta);
  void WritePosition();
  void TurnToward(Vec3 direction, float dt);
  float DistanceToEnd(const Corners& next, bool& endInView) const;
  // How far ahead the agent is to stop: the end less the stopping distance, infinite while the
  // end is beyond the corners looked at.
  float StopAhead(DetourMesh& mesh, float dt) const;
  // Whether a stop `toStop` or more ahead lets this step run at top speed and end short of it.
  bool ClearRun(float toStop, float dt) const;
  // The speed after this step's change toward `desired`.
  float NextSpeed(float desired, float dt) const;

  std::unique_ptr<Motion> motion_;
  Vec3 destination_{0};
  bool hasDestination_ = false;
  bool hasPath_ = false;
  NavPathStatus status_ = NavPathStatus::Invalid;
  bool stopped_ = false;
  Vec3 velocity_{0};
  bool velocityOverride_ = false;
  float currentSpeed_ = 0;
  bool warnedOffMesh_ = false;
  mutable NavigationWorld* world_ = nullptr;
};

}  // namespace sn
