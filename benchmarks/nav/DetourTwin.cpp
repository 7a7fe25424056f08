/*
 * Moves a crowd of agents over a navigation mesh with one Detour query and a path corridor for
 * each agent. The constructor places the starts on the mesh. Step then takes the agents in turn,
 * first bringing the path up to date with the target and then spending the frame's distance along
 * it. The query and the path buffer are shared scratch state, so agents cannot be stepped in
 * parallel on one instance.
 */
#include "DetourTwin.h"

#include <cmath>

namespace {

constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 1024;
constexpr int kCorners = 8;
constexpr float kNudge = 1.0f;    // a target that moved less slides the path's end
constexpr float kMaxStep = 1.5f;  // longest single move along the corridor
// Half sizes of the box searched around a point: 2 units to each side, 4 up and down.
const float kReach[3] = {2.0f, 4.0f, 2.0f};

float Distance2D(sn::Vec3 a, sn::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

sn::Vec3 ToVec(const float* p) {
  return {p[0], p[1], p[2]};
}

}  // namespace

void DetourTwin::QueryDeleter::operator()(dtNavMeshQuery* q) const {
  dtFreeNavMeshQuery(q);
}

DetourTwin::DetourTwin(const dtNavMesh& mesh, const dtQueryFilter& filter,
                       const std::vector<sn::Vec3>& starts, float speed)
    : query_(dtAllocNavMeshQuery()), filter_(filter), path_(kMaxPathPolys), speed_(speed) {
  query_->init(&mesh, kQueryNodes);
  for (const sn::Vec3& start : starts) {
    auto agent = std::make_unique<Agent>();
    agent->corridor.init(kMaxPathPolys);
    dtPolyRef ref = 0;
    sn::Vec3 at;
    if (Locate(start, ref, at)) agent->corridor.reset(ref, &at.x);
    agents_.push_back(std::move(agent));
  }
}

DetourTwin::~DetourTwin() = default;

// Detour reports success even when no polygon lies in the box and leaves the reference zero, so
// both are checked.
bool DetourTwin::Locate(sn::Vec3 p, dtPolyRef& ref, sn::Vec3& nearest) const {
  return dtStatusSucceed(query_->findNearestPoly(&p.x, kReach, &filter_, &ref, &nearest.x)) &&
         ref != 0;
}

void DetourTwin::Step(sn::Vec3 target, float dt) {
  for (const auto& agent : agents_) {
    Head(*agent, target);
    Walk(*agent, speed_ * dt);
  }
}

void DetourTwin::Head(Agent& agent, sn::Vec3 target) {
  dtPolyRef endRef = 0;
  sn::Vec3 end;
  if (!Locate(target, endRef, end)) return;
  // Compared with the target of the previous call, not of the last plan: a target moving 16 units
  // per second shifts 0.27 a frame at 60 Hz and keeps sliding the end.
  const bool nudge = agent.hasPath && glm::distance(target, agent.destination) < kNudge;
  agent.destination = target;
  // The slid end can stop at a wall short of the target; unless it lands in the target's own
  // polygon, the path is planned again.
  if (nudge && agent.corridor.moveTargetPosition(&end.x, query_.get(), &filter_) &&
      agent.corridor.getLastPoly() == endRef) {
    return;
  }
  Plan(agent, endRef, end);
}

void DetourTwin::Plan(Agent& agent, dtPolyRef endRef, sn::Vec3 end) {
  const sn::Vec3 pos = ToVec(agent.corridor.getPos());
  int n = 0;
  const dtStatus st = query_->findPath(agent.corridor.getFirstPoly(), endRef, &pos.x, &end.x,
                                       &filter_, path_.data(), &n, kMaxPathPolys);
  // A partial path, toward a target that cannot be reached, also counts as success.
  agent.hasPath = dtStatusSucceed(st) && n > 0;
  if (agent.hasPath) agent.corridor.setCorridor(&end.x, path_.data(), n);
}

void DetourTwin::Walk(Agent& agent, float distance) {
  dtPathCorridor& c = agent.corridor;
  float verts[kCorners * 3];
  unsigned char flags[kCorners];
  dtPolyRef refs[kCorners];
  // The distance left to the end, as the engine's agents look ahead to brake.
  c.findCorners(verts, flags, refs, kCorners, query_.get(), &filter_);
  // One call may pass several corners: with 0.25 to go and a corner 0.1 away, the next round has
  // 0.15 left. The guard bounds the rounds.
  for (int guard = 0; guard < 64 && distance > 1e-6f; ++guard) {
    const int n = c.findCorners(verts, flags, refs, kCorners, query_.get(), &filter_);
    if (n == 0) break;
    const sn::Vec3 from = ToVec(c.getPos());
    const sn::Vec3 corner = ToVec(verts);
    const float d = Distance2D(from, corner);
    const float part = d <= distance ? 1.0f : distance / d;
    const sn::Vec3 delta = (corner - from) * part;
    // A 4-unit move becomes 3 pieces of 1.33.
    const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(delta) / kMaxStep)));
    for (int i = 0; i < pieces; ++i) {
      const sn::Vec3 to = ToVec(c.getPos()) + delta / static_cast<float>(pieces);
      if (!c.movePosition(&to.x, query_.get(), &filter_)) break;
    }
    distance -= d * part;
    // Either the distance is spent or the corner reached was the path's end.
    if (part < 1.0f || (flags[0] & DT_STRAIGHTPATH_END)) break;
    if (Distance2D(ToVec(c.getPos()), from) < 1e-6f) break;  // held up by the mesh
  }
}

sn::Vec3 DetourTwin::firstPosition() const {
  return agents_.empty() ? sn::Vec3(0) : ToVec(agents_.front()->corridor.getPos());
}
