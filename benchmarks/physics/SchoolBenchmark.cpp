// The School's physics as the game meets it. A whole headless frame in chase mode; and one
// physics step (with its sync) on a physics-only copy of the School's colliders, timed side by
// side with a raw-Bullet twin of the same world doing the same work, over the number of copies
// (collider count) and extra parents above every object (hierarchy depth).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "BulletTwin.h"
#include "SchoolGame.h"
#include "SchoolReplica.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

using Clock = std::chrono::steady_clock;

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent())
    ++depth;
  return depth;
}

// The School in chase mode (the teacher out), loaded once for the copies of every benchmark.
SchoolGame& TheSchool() {
  static const std::unique_ptr<SchoolGame> game = [] {
    auto school = std::make_unique<SchoolGame>();
    school->StartChase();
    return school;
  }();
  return *game;
}

void BM_SchoolFrameChase(benchmark::State& state) {
  SchoolGame game;
  game.StartChase();
  for (auto _ : state)
    game.Frame();
  PhysicsWorld& physics = game.physics();
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
  std::map<int, int> depths;
  for (Collider* c : game.engine().FindObjectsOfType<Collider>())
    ++depths[Depth(c->transform())];
  for (const auto& [depth, count] : depths)
    state.counters["atDepth" + std::to_string(depth)] = count;
}
BENCHMARK(BM_SchoolFrameChase)->Unit(benchmark::kMicrosecond);

// The replica and its twin, moved alike.
struct SideBySide {
  SchoolReplica replica;
  BulletTwin twin;
  std::vector<int> twinCharacters;

  SideBySide(int copies, int depth)
      : replica(TheSchool().engine(), copies, depth), twin(replica.engine()) {
    for (Transform* t : replica.characters())
      twinCharacters.push_back(twin.MoverOf(t->gameObject()));
  }

  void MoveTwin() {
    for (size_t i = 0; i < twinCharacters.size(); ++i)
      twin.Move(twinCharacters[i], replica.CharacterPosition(i));
    for (size_t i = 0; i < twin.dynamicBodyCount(); ++i)
      twin.SetBodyVelocity(i, replica.PlayerVelocity());
  }

  /// Whether both found the same trigger pairs in their last step.
  bool SamePairs() {
    std::vector<BulletTwin::Pair> engine;
    for (auto [a, b] : replica.physics().overlappingPairs())
      engine.emplace_back(std::min(a, b), std::max(a, b));
    std::sort(engine.begin(), engine.end());
    return engine == twin.overlaps();
  }
};

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Each step moves every character and the player in both. The reported time is the engine's
// (sync, step, write-back, overlaps and delivery); the raw twin's time for the same step and the
// ratio are counters, with the trigger pairs found in a step and the steps in which the two found
// other pairs (none: they did the same work).
void BM_SchoolPhysicsStep(benchmark::State& state) {
  SideBySide s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double engine = 0, bullet = 0, pairs = 0;
  int64_t differing = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.replica.Step();
    const auto t1 = Clock::now();
    s.MoveTwin();
    s.twin.Step(Time::kFixedDeltaTime);
    const auto t2 = Clock::now();
    engine += Seconds(t1 - t0);
    bullet += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
    pairs += static_cast<double>(s.twin.overlaps().size());
    if (!s.SamePairs()) ++differing;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(s.replica.physics().colliderCount());
  state.counters["movers"] =
      static_cast<double>(s.twinCharacters.size() + s.twin.dynamicBodyCount());
  state.counters["contactTests"] = static_cast<double>(s.twin.contactTestCount());
  state.counters["rawBullet_us"] = bullet / n * 1e6;
  state.counters["ratio"] = engine / bullet;
  // Pairs found in a step on average, and the steps where engine and twin found other pairs.
  state.counters["pairs"] = pairs / n;
  state.counters["stepsDiffering"] = static_cast<double>(differing);
}
BENCHMARK(BM_SchoolPhysicsStep)
    ->ArgNames({"copies", "depth"})
    ->ArgsProduct({{1, 2, 5, 10}, {0}})
    ->ArgsProduct({{1}, {4, 16}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The sync at the start of a frame, after the movers moved.
void BM_SchoolSync(benchmark::State& state) {
  SchoolReplica replica(TheSchool().engine(), static_cast<int>(state.range(0)),
                        static_cast<int>(state.range(1)));
  for (auto _ : state) {
    replica.Move();
    replica.physics().SyncTransforms();
  }
  state.counters["colliders"] = static_cast<double>(replica.physics().colliderCount());
}
BENCHMARK(BM_SchoolSync)
    ->ArgNames({"copies", "depth"})
    ->ArgsProduct({{1, 2, 5, 10}, {0}})
    ->ArgsProduct({{1}, {4, 16}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sn
