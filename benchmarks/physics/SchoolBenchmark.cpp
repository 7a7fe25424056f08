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

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// A raw-Bullet twin of the replica with the handles of its movers.
struct Twin {
  BulletTwin world;
  std::vector<int> characters;
  double seconds = 0;
  int64_t stepsDiffering = 0;

  Twin(SchoolReplica& replica, BulletTwin::OverlapSearch search) : world(replica.engine(), search) {
    for (Transform* t : replica.characters())
      characters.push_back(world.MoverOf(t->gameObject()));
  }

  /// Moves the movers as the replica moved its own and steps; the time is added to `seconds`.
  void Step(const SchoolReplica& replica) {
    const auto t0 = Clock::now();
    for (size_t i = 0; i < characters.size(); ++i)
      world.Move(characters[i], replica.CharacterPosition(i));
    for (size_t i = 0; i < world.dynamicBodyCount(); ++i)
      world.SetBodyVelocity(i, replica.PlayerVelocity());
    world.Step(Time::kFixedDeltaTime);
    seconds += Seconds(Clock::now() - t0);
  }
};

// The replica and its twins (both ways of finding trigger overlaps), moved alike.
struct SideBySide {
  SchoolReplica replica;
  Twin contactTests;
  Twin ghostPairs;

  SideBySide(int copies, int depth)
      : replica(TheSchool().engine(), copies, depth),
        contactTests(replica, BulletTwin::OverlapSearch::ContactTests),
        ghostPairs(replica, BulletTwin::OverlapSearch::GhostPairs) {}

  /// The engine's trigger pairs after its last step, sorted.
  std::vector<BulletTwin::Pair> EnginePairs() {
    std::vector<BulletTwin::Pair> engine;
    for (auto [a, b] : replica.physics().overlappingPairs())
      engine.emplace_back(std::min(a, b), std::max(a, b));
    std::sort(engine.begin(), engine.end());
    return engine;
  }
};

// Each step moves every character and the player in the engine and in both twins. The reported
// time is the engine's (sync, step, write-back, overlaps and delivery). Counters: each twin's
// time for the same step (`contactTwin_us`, `ghostTwin_us`), the faster one's (`rawBullet_us`)
// and the engine's ratio to it (`ratio`) and to each; the trigger pairs found in a step, and for
// each twin the steps in which it found other pairs than the engine (none: the same work).
void BM_SchoolPhysicsStep(benchmark::State& state) {
  SideBySide s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double engine = 0, pairs = 0, candidates = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    s.replica.Step();
    const double seconds = Seconds(Clock::now() - t0);
    engine += seconds;
    state.SetIterationTime(seconds);
    s.contactTests.Step(s.replica);
    s.ghostPairs.Step(s.replica);
    const std::vector<BulletTwin::Pair> found = s.EnginePairs();
    pairs += static_cast<double>(found.size());
    candidates += static_cast<double>(s.ghostPairs.world.candidatePairCount());
    for (Twin* twin : {&s.contactTests, &s.ghostPairs}) {
      if (twin->world.overlaps() != found) ++twin->stepsDiffering;
    }
  }
  const double n = static_cast<double>(state.iterations());
  const double contact = s.contactTests.seconds, ghost = s.ghostPairs.seconds;
  state.counters["colliders"] = static_cast<double>(s.replica.physics().colliderCount());
  state.counters["movers"] = static_cast<double>(s.contactTests.characters.size() +
                                                 s.contactTests.world.dynamicBodyCount());
  state.counters["contactTests"] = static_cast<double>(s.contactTests.world.queryCount());
  state.counters["ghostCandidates"] = candidates / n;
  state.counters["contactTwin_us"] = contact / n * 1e6;
  state.counters["ghostTwin_us"] = ghost / n * 1e6;
  state.counters["rawBullet_us"] = std::min(contact, ghost) / n * 1e6;
  state.counters["ratio"] = engine / std::min(contact, ghost);
  state.counters["ratioContact"] = engine / contact;
  state.counters["ratioGhost"] = engine / ghost;
  state.counters["pairs"] = pairs / n;
  state.counters["stepsDiffering"] = static_cast<double>(s.contactTests.stepsDiffering);
  state.counters["ghostStepsDiffering"] = static_cast<double>(s.ghostPairs.stepsDiffering);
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
