/*
 * Runs a chase as one endless coroutine: find a path to the player, work out a point a fixed
 * distance along it, warp the agent there, then wait. The path member links the search to the
 * jump, so JumpPoint is only meaningful after a successful search.
 */
#include "prototypes/ZukVarno.h"

#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "prototypes/PlayerController.h"
#include "prototypes/WayPoint.h"

namespace sn {

namespace {

constexpr float kShortestStep = 0.00001f;

}  // namespace

void ZukVarno::Describe(TypeBuilder<ZukVarno>& t) {
  t.Field("wp1", &ZukVarno::wp1)
      .Field("wp2", &ZukVarno::wp2)
      .Field("target", &ZukVarno::target)
      .Field("allWPs", &ZukVarno::allWPs)
      .Field("agent", &ZukVarno::agent)
      .Field("path", &ZukVarno::path)
      .Field("waitInterval", &ZukVarno::waitInterval)
      .Field("jumpInterval", &ZukVarno::jumpInterval);
}

void ZukVarno::Start() {
  // The target and waypoints are looked up here, but the agent is not; without one set in its
  // field, every search fails.
  target = engine().FindObjectOfType<PlayerController>();
  allWPs.clear();
  for (WayPoint* wp : engine().FindObjectsOfType<WayPoint>())
    allWPs.emplace_back(wp);
  // The list has to be filled first, since the search runs over it; with no waypoints the result
  // is null.
  wp1 = NearestWayPoint();
  StartRoutine(Job());
}

WayPoint* ZukVarno::NearestWayPoint() const {
  WayPoint* nearest = nullptr;
  float best = math::kInfinity;
  const Vec3 here = transform().position();
  for (const Ref<WayPoint>& wp : allWPs) {
    WayPoint* candidate = wp.get();
    if (!candidate) continue;
    const float d = math::Distance(here, candidate->transform().position());
    if (d < best) {
      best = d;
      nearest = candidate;
    }
  }
  return nearest;
}

bool ZukVarno::SearchForPlayer() {
  const PlayerController* player = target.get();
  const NavMeshAgent* walker = agent.get();
  NavigationWorld* navigation = NavigationWorld::Find(engine());
  if (!player || !walker || !navigation) return false;
  NavPath found;
  const bool any = navigation->CalculatePath(walker->transform().position(),
                                             player->transform().position(), found);
  // The corners are stored even when the path is incomplete, whereas the early return above leaves
  // the old ones in place.
  path = found.corners;
  return any && found.status == NavPathStatus::Complete;
}

Vec3 ZukVarno::JumpPoint(Vec3 goal) const {
  Vec3 point = transform().position();
  float walked = 0;
  size_t next = 0;
  // Walks corner by corner until the jump length is used up. With an interval of 2 and corners 0,
  // 1.5 and 5 units along a straight line, it passes the first two and goes 0.5 into the last leg.
  while (walked < jumpInterval && next < path.size()) {
    const Vec3 corner = path[next];
    const float h = math::Distance(point, corner);
    if (walked + h >= jumpInterval) {
      // The length check avoids dividing by zero when the point already sits on the corner.
      if (h > kShortestStep) point += (corner - point) / h * (jumpInterval - walked);
      break;
    }
    point = corner;
    walked += h;
    ++next;
  }
  if (math::Distance(point, goal) < kNearest) {
    point = goal - math::Normalized(transform().position() - goal) * kNearest;
  }
  return point;
}

Routine ZukVarno::Job() {
  while (true) {
    if (!SearchForPlayer()) {
      // Waiting a frame hands control back to the engine; without it a missing path would loop
      // here forever.
      co_await NextFrame{};
      continue;
    }
    if (!path.empty()) {
      // The target needs no null check, because the search has just succeeded and nothing has
      // suspended since.
      const Vec3 jump = JumpPoint(target->transform().position());
      Log::Info("Move to " + sn::ToText(jump));
      if (NavMeshAgent* walker = agent.get()) walker->Warp(jump);
    }
    co_await WaitSeconds{waitInterval};
  }
}

}  // namespace sn
