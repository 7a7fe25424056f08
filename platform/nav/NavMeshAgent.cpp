#include "platform/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/nav/DetourMesh.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

// Longest single move handed to the corridor (its surface walk visits a bounded number of
// polygons, so long moves go in pieces).
constexpr float kMaxMoveStep = 1.5f;
// Corners looked at when steering and braking: the near ones first, and the whole look-ahead
// only when the near ones leave the step open (the end may lie just past them, close enough
// to brake for). Detour finds a path's corners in order, so the near ones are the first of the
// whole look-ahead's.
constexpr int kNearCorners = 3;
constexpr int kLookAheadCorners = 8;
// A destination this close to the last one moves the path's end instead of planning anew, as
// long as the end has not drifted further than kMaxTargetDrift since the last full plan.
constexpr float kTargetNudge = 1.0f;
constexpr float kMaxTargetDrift = 2.0f;
// How far the transform may be from where the agent put it before it counts as moved by
// someone else.
constexpr float kExternalMoveTolerance = 1e-3f;

Vec3 ToVec(const float* v) {
  return Vec3(v[0], v[1], v[2]);
}

float Distance2D(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

// What a result worked out from a corridor alone was worked out from: the corridor's ends, its
// polygons and the mesh they belong to.
struct NavMeshAgent::CorridorSnapshot {
  bool Matches(const dtPathCorridor& c, uint64_t meshGeneration) const {
    return taken && meshGeneration == seenMesh && std::memcmp(pos, c.getPos(), sizeof pos) == 0 &&
           std::memcmp(target, c.getTarget(), sizeof target) == 0 &&
           path.size() == static_cast<size_t>(c.getPathCount()) &&
           std::equal(path.begin(), path.end(), c.getPath());
  }
  void Take(const dtPathCorridor& c, uint64_t meshGeneration) {
    taken = true;
    seenMesh = meshGeneration;
    std::memcpy(pos, c.getPos(), sizeof pos);
    std::memcpy(target, c.getTarget(), sizeof target);
    path.assign(c.getPath(), c.getPath() + c.getPathCount());
  }

  bool taken = false;
  uint64_t seenMesh = 0;
  float pos[3] = {};
  float target[3] = {};
  std::vector<dtPolyRef> path;
};

// The next corners of the path from where the agent stands, as its corridor gives them.
struct NavMeshAgent::Corners {
  float verts[kLookAheadCorners * 3];
  unsigned char flags[kLookAheadCorners];
  dtPolyRef refs[kLookAheadCorners];
  int count = 0;
  bool whole = false;  // found with the whole look-ahead, not only the near corners

  void Find(dtPathCorridor& corridor, DetourMesh& mesh, int most) {
    count = corridor.findCorners(verts, flags, refs, most, &mesh.query(), &mesh.pathFilter());
    whole = most == kLookAheadCorners;
  }
  bool EndInView() const { return count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0; }
  // Whether the first corner (its place and flags, or that there is none) is the whole
  // look-ahead's. A short result may not be: the corridor drops leading corners within a
  // centimetre of the agent, which can leave none of a few, and the last corner found takes
  // the end's flag when the end coincides with it, which only a longer search sees.
  bool LeadSettled() const { return whole || count >= 2 || (count == 1 && EndInView()); }
};

struct NavMeshAgent::Motion {
  dtPathCorridor corridor;
  bool placed = false;
  uint64_t meshGeneration = 0;
  uint64_t blockGeneration = 0;
  bool replan = false;
  Vec3 lastWritten{0};  // the object position the agent last wrote
  float targetDrift = 0;
  std::vector<dtPolyRef> pathBeforeMove;  // kept to spare an allocation every step
  // What is worked out from the corridor alone is kept until the corridor changes: an agent
  // waiting at its path's end, or renewing the same destination, would find the same corners
  // at every step.
  Corners corners;
  CorridorSnapshot cornersFrom;
  float remaining = 0;
  CorridorSnapshot remainingFrom;

  // The corners ahead, at least enough of them to settle the first one.
  const Corners& CurrentCorners(DetourMesh& mesh) {
    if (!cornersFrom.Matches(corridor, meshGeneration)) {
      corners.Find(corridor, mesh, kNearCorners);
      cornersFrom.Take(corridor, meshGeneration);
    }
    if (!corners.LeadSettled()) corners.Find(corridor, mesh, kLookAheadCorners);
    return corners;
  }
  // The whole look-ahead's corners.
  const Corners& WholeCorners(DetourMesh& mesh) {
    CurrentCorners(mesh);
    if (!corners.whole) corners.Find(corridor, mesh, kLookAheadCorners);
    return corners;
  }
};

NavMeshAgent::NavMeshAgent() : motion_(std::make_unique<Motion>()) {
  motion_->corridor.init(DetourMesh::kMaxPathPolys);
}

NavMeshAgent::~NavMeshAgent() = default;

NavigationWorld* NavMeshAgent::World() const {
  // Services stay for the engine's life: the one found is kept.
  if (!world_) world_ = NavigationWorld::Find(engine());
  return world_;
}

void NavMeshAgent::OnEnable() {
  if (NavigationWorld* world = World()) world->Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (NavigationWorld* world = World()) world->Unregister(*this);
  motion_->placed = false;
  hasDestination_ = false;
  hasPath_ = false;
  velocity_ = Vec3(0);
  velocityOverride_ = false;
  currentSpeed_ = 0;
}

bool NavMeshAgent::Place(NavigationWorld& world, Vec3 objectPosition) {
  DetourMesh* mesh = world.mesh();
  Motion& m = *motion_;
  m.placed = false;
  if (!mesh) return false;
  dtPolyRef ref = 0;
  Vec3 ground;
  if (!mesh->Locate(objectPosition - Vec3(0, baseOffset, 0), true, ref, ground)) return false;
  m.corridor.reset(ref, &ground.x);
  m.placed = true;
  m.meshGeneration = world.meshGeneration();
  m.blockGeneration = world.blockGeneration();
  m.replan = hasDestination_;
  hasPath_ = false;
  WritePosition();
  return true;
}

bool NavMeshAgent::EnsurePlaced(NavigationWorld& world) {
  Motion& m = *motion_;
  if (!world.mesh()) {
    m.placed = false;
    return false;
  }
  if (m.placed && m.meshGeneration == world.meshGeneration()) {
    if (glm::distance(transform().position(), m.lastWritten) <= kExternalMoveTolerance) return true;
  }
  // Not seated yet, a new mesh, or someone moved the object: seat it where the object is.
  if (Place(world, transform().position())) return true;
  if (!warnedOffMesh_) {
    Log::Warning("NavMeshAgent is not on the navigation mesh", ToText());
    warnedOffMesh_ = true;
  }
  return false;
}

void NavMeshAgent::WritePosition() {
  const Vec3 p = ToVec(motion_->corridor.getPos()) + Vec3(0, baseOffset, 0);
  transform().SetPosition(p);
  // Read back: parents' transforms may round the position slightly.
  motion_->lastWritten = transform().position();
}

void NavMeshAgent::Replan(NavigationWorld& world) {
  DetourMesh* mesh = world.mesh();
  dtPolyRef endRef = 0;
  Vec3 end{0};
  if (mesh && motion_->placed && hasDestination_) mesh->Locate(destination_, false, endRef, end);
  PlanTo(world, endRef, end);
}

void NavMeshAgent::PlanTo(NavigationWorld& world, uint64_t endRef, Vec3 end) {
  Motion& m = *motion_;
  m.replan = false;
  m.targetDrift = 0;
  hasPath_ = false;
  status_ = NavPathStatus::Invalid;
  DetourMesh* mesh = world.mesh();
  if (!mesh || !m.placed || !hasDestination_) return;
  const Vec3 pos = ToVec(m.corridor.getPos());
  const dtPolyRef start = m.corridor.getFirstPoly();
  const dtPolyRef* polys = nullptr;
  int n = 0;
  bool partial = false;
  const auto endPoly = static_cast<dtPolyRef>(endRef);
  if (endPoly == 0 || !mesh->FindCorridor(start, pos, endPoly, end, polys, n, partial)) {
    m.corridor.reset(start, &pos.x);
    return;
  }
  m.corridor.setCorridor(&end.x, polys, n);
  hasPath_ = true;
  status_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!isActiveAndEnabled()) return false;
  NavigationWorld* world = World();
  if (!world || !world->hasMesh()) {
    if (!warnedOffMesh_) {
      Log::Warning("NavMeshAgent has no navigation mesh to walk on", ToText());
      warnedOffMesh_ = true;
    }
    return false;
  }
  world->Register(*this);
  world->RefreshObstacles();
  if (!EnsurePlaced(*world)) return false;
  Motion& m = *motion_;
  DetourMesh& mesh = *world->mesh();
  dtPolyRef endRef = 0;
  Vec3 end;
  if (!mesh.Locate(target, false, endRef, end)) return false;

  // A small change of a reachable destination (a chaser renewing the player's position every
  // physics step) slides the end of the path instead of planning it again.
  const bool nudge = hasPath_ && hasDestination_ && status_ == NavPathStatus::Complete &&
                     !m.replan && m.blockGeneration == world->blockGeneration() &&
                     glm::distance(target, destination_) < kTargetNudge;
  hasDestination_ = true;
  destination_ = target;
  if (nudge) {
    const Vec3 oldEnd = ToVec(m.corridor.getTarget());
    if (m.corridor.moveTargetPosition(&end.x, &mesh.query(), &mesh.pathFilter()) &&
        m.corridor.getLastPoly() == endRef &&
        Distance2D(ToVec(m.corridor.getTarget()), end) < 1e-3f &&
        m.targetDrift + glm::distance(oldEnd, end) < kMaxTargetDrift) {
      m.targetDrift += glm::distance(oldEnd, end);
      return true;
    }
  }
  m.blockGeneration = world->blockGeneration();
  PlanTo(*world, endRef, end);
  return hasPath_;
}

Vec3 NavMeshAgent::destination() const {
  return hasDestination_ ? destination_ : transform().position();
}

void NavMeshAgent::SetVelocity(Vec3 v) {
  velocity_ = v;
  velocityOverride_ = true;
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (!isActiveAndEnabled()) return false;
  NavigationWorld* world = World();
  if (!world || !world->hasMesh()) return false;
  world->Register(*this);
  dtPolyRef ref = 0;
  Vec3 ground;
  if (!world->mesh()->Locate(position - Vec3(0, baseOffset, 0), true, ref, ground)) return false;
  ResetPath();
  Motion& m = *motion_;
  m.corridor.reset(ref, &ground.x);
  m.placed = true;
  m.meshGeneration = world->meshGeneration();
  m.blockGeneration = world->blockGeneration();
  velocity_ = Vec3(0);
  velocityOverride_ = false;
  currentSpeed_ = 0;
  WritePosition();
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  hasPath_ = false;
  status_ = NavPathStatus::Invalid;
  Motion& m = *motion_;
  m.replan = false;
  if (m.placed) {
    const Vec3 pos = ToVec(m.corridor.getPos());
    m.corridor.reset(m.corridor.getFirstPoly(), &pos.x);
  }
}

bool NavMeshAgent::isOnNavMesh() const {
  const NavigationWorld* world = World();
  return world && world->hasMesh() && motion_->placed &&
         motion_->meshGeneration == world->meshGeneration();
}

std::vector<Vec3> NavMeshAgent::corners() const {
  NavigationWorld* world = World();
  if (!hasPath_ || !isOnNavMesh()) return {};
  const dtPathCorridor& c = motion_->corridor;
  return world->mesh()->StraightPath(ToVec(c.getPos()), ToVec(c.getTarget()), c.getPath(),
                                     c.getPathCount());
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_ || !isOnNavMesh()) return 0;
  Motion& m = *motion_;
  if (!m.remainingFrom.Matches(m.corridor, m.meshGeneration)) {
    const std::vector<Vec3> pts = corners();
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i)
      total += glm::distance(pts[i - 1], pts[i]);
    m.remaining = total;
    m.remainingFrom.Take(m.corridor, m.meshGeneration);
  }
  return m.remaining;
}

bool NavMeshAgent::RemainingDistanceAtMost(float distance) const {
  const Motion& m = *motion_;
  if (hasPath_ && isOnNavMesh() && !m.remainingFrom.Matches(m.corridor, m.meshGeneration)) {
    // The length is summed corner by corner from the start, so the first stretch is where the
    // sum begins and can only grow from there.
    const dtPathCorridor& c = m.corridor;
    const std::vector<Vec3> lead = World()->mesh()->StraightPath(
        ToVec(c.getPos()), ToVec(c.getTarget()), c.getPath(), c.getPathCount(), 2);
    if (lead.size() == 2 && glm::distance(lead[0], lead[1]) > distance) return false;
  }
  return remainingDistance() <= distance;
}

Vec3 NavMeshAgent::steeringTarget() const {
  const std::vector<Vec3> pts = corners();
  if (pts.size() >= 2) return pts[1] + Vec3(0, baseOffset, 0);
  return transform().position();
}

bool NavMeshAgent::CalculatePath(Vec3 target, NavPath& path) const {
  path.Clear();
  NavigationWorld* world = World();
  if (!world) return false;
  return world->CalculatePath(transform().position() - Vec3(0, baseOffset, 0), target, path);
}

float NavMeshAgent::DistanceToEnd(const Corners& next, bool& endInView) const {
  const int n = next.count;
  endInView = n == 0 || (next.flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
  Vec3 at = ToVec(motion_->corridor.getPos());
  float total = 0;
  for (int i = 0; i < n; ++i) {
    const Vec3 corner = ToVec(&next.verts[i * 3]);
    total += Distance2D(at, corner);
    at = corner;
  }
  return total;
}

float NavMeshAgent::StopAhead(DetourMesh& mesh, float dt) const {
  Motion& m = *motion_;
  const float margin = std::max(stoppingDistance, 0.0f);
  bool endInView = false;
  float toEnd = DistanceToEnd(m.CurrentCorners(mesh), endInView);
  // The end beyond the near corners is at least as far as the last of them: if a stop there
  // would leave this step as it is, so would the real one.
  if (!endInView && !m.corners.whole && !ClearRun(toEnd - margin, dt))
    toEnd = DistanceToEnd(m.WholeCorners(mesh), endInView);
  return endInView ? toEnd - margin : math::kInfinity;
}

bool NavMeshAgent::ClearRun(float toStop, float dt) const {
  if (!(toStop > 1e-4f)) return false;
  if (autoBraking && acceleration > 0 && std::sqrt(2.0f * acceleration * toStop) < speed) {
    return false;
  }
  return NextSpeed(speed, dt) * dt < toStop;
}

float NavMeshAgent::NextSpeed(float desired, float dt) const {
  const float next = math::MoveTowards(currentSpeed_, desired, std::max(acceleration, 0.0f) * dt);
  return std::min(next, speed);
}

void NavMeshAgent::MoveBy(NavigationWorld& world, Vec3 delta) {
  DetourMesh& mesh = *world.mesh();
  dtPathCorridor& c = motion_->corridor;
  const float length = std::hypot(delta.x, delta.z);
  const int pieces = std::clamp(static_cast<int>(std::ceil(length / kMaxMoveStep)), 1, 256);
  const Vec3 step = delta / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    const Vec3 target = ToVec(c.getPos()) + step;
    if (!c.movePosition(&target.x, &mesh.query(), &mesh.pathFilter())) break;
  }
  if (!hasPath_) {
    // Without a path the corridor is just the polygon underfoot.
    const Vec3 pos = ToVec(c.getPos());
    c.reset(c.getFirstPoly(), &pos.x);
  }
}

bool NavMeshAgent::MoveAlongCorridor(NavigationWorld& world, Vec3 delta) {
  const dtPathCorridor& c = motion_->corridor;
  std::vector<dtPolyRef>& before = motion_->pathBeforeMove;
  before.assign(c.getPath(), c.getPath() + c.getPathCount());
  MoveBy(world, delta);
  return std::find(before.begin(), before.end(), c.getFirstPoly()) != before.end();
}

void NavMeshAgent::WalkAlongPath(NavigationWorld& world, float distance) {
  DetourMesh& mesh = *world.mesh();
  dtPathCorridor& c = motion_->corridor;
  for (int guard = 0; guard < 64 && distance > 1e-6f; ++guard) {
    // More than one corner is looked at: Detour drops the leading ones that lie within 0.01 of
    // the agent, and with only two a corner that close left none, so the agent stood still.
    // The corners are found again only once the agent has moved.
    const Corners& next = motion_->CurrentCorners(mesh);
    if (next.count == 0) break;
    const Vec3 from = ToVec(c.getPos());
    const Vec3 corner = ToVec(next.verts);
    const float d = Distance2D(from, corner);
    const bool toCorner = d <= distance;
    const Vec3 move = toCorner ? corner - from : (corner - from) * (distance / d);
    distance = toCorner ? distance - d : 0;
    if (!MoveAlongCorridor(world, move)) {
      // A move through a vertex where several polygons meet can come out in one the path does
      // not cross; the corridor then takes it in front and wraps round that vertex, and its
      // corners would lead the agent to the vertex and back at every step. Plan afresh from
      // here instead.
      Replan(world);
      if (!hasPath_) break;
      continue;
    }
    if (toCorner && (next.flags[0] & DT_STRAIGHTPATH_END)) break;
    if (Distance2D(ToVec(c.getPos()), from) < 1e-6f) break;  // held up by the mesh
  }
}

void NavMeshAgent::TurnToward(Vec3 direction, float dt) {
  direction.y = 0;
  if (glm::length(direction) < 1e-4f) return;
  const Quat goal = math::LookRotation(direction);
  transform().SetRotation(
      math::RotateTowards(transform().rotation(), goal, std::max(angularSpeed, 0.0f) * dt));
}

void NavMeshAgent::Advance(NavigationWorld& world, float dt) {
  if (!isActiveAndEnabled()) return;
  Motion& m = *motion_;
  if (!world.hasMesh()) {
    m.placed = false;
    velocityOverride_ = false;
    return;
  }
  if (!EnsurePlaced(world)) {
    velocity_ = Vec3(0);
    velocityOverride_ = false;
    return;
  }
  if (!(dt > 0)) {  // time scale 0: nothing moves, a written velocity is dropped
    velocityOverride_ = false;
    return;
  }
  if (m.blockGeneration != world.blockGeneration()) {
    m.blockGeneration = world.blockGeneration();
    if (hasDestination_) m.replan = true;
  }
  // A written velocity moves the agent the same way whatever its path, so the plan waits for
  // the step that steers again (a character carried along for many steps plans once).
  if (m.replan && !velocityOverride_) Replan(world);

  const Vec3 start = ToVec(m.corridor.getPos());
  if (velocityOverride_) {
    velocityOverride_ = false;
    const Vec3 pushed = velocity_;
    MoveBy(world, pushed * dt);
    currentSpeed_ = std::min(std::hypot(pushed.x, pushed.z), std::max(speed, 0.0f));
    if (hasDestination_) m.replan = true;  // the path's start has moved off course
    WritePosition();
    if (updateRotation) TurnToward(pushed, dt);
    velocity_ = pushed;
    return;
  }

  if (hasPath_ && !stopped_ && speed > 0) {
    const float toStop = StopAhead(*world.mesh(), dt);
    if (toStop <= 1e-4f) {
      currentSpeed_ = 0;
    } else {
      float desired = speed;
      // An end out of view (toStop infinite) leaves the top speed.
      if (autoBraking && acceleration > 0) {
        desired = std::min(desired, std::sqrt(2.0f * acceleration * toStop));
      }
      currentSpeed_ = NextSpeed(desired, dt);
      float step = currentSpeed_ * dt;
      if (step >= toStop) {
        step = toStop;
        currentSpeed_ = 0;  // arrived
      }
      WalkAlongPath(world, step);
    }
  } else {
    currentSpeed_ = 0;
  }
  WritePosition();
  const Vec3 moved = ToVec(m.corridor.getPos()) - start;
  velocity_ = moved / dt;
  if (updateRotation) TurnToward(moved, dt);
}

}  // namespace sn
