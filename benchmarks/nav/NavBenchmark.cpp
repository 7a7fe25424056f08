// Navigation on a school-sized world: a 200 x 200 floor divided by 440 wall boxes into a 10 x 10
// grid of 20-unit rooms, each wall with a 4-unit doorway, so that every path across the school
// winds through doorways. Measured: the bake, a bake taken from the disk cache, one path query
// across the school, one navigation step of 8 agents (walking to random rooms, and chasing
// a moving target whose position they renew every frame, as the teacher does), and the chasing
// step over agent count, from the School's six characters to ten times as many, beside a
// raw-Detour twin of the same agents.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

#include "DetourTwin.h"
#include "platform/core/Log.h"
#include "platform/nav/DetourMesh.h"
#include "platform/nav/NavBox.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/scene/Engine.h"

namespace {

using sn::Vec3;

constexpr float kRoom = 20;
constexpr int kRooms = 10;
constexpr float kDoor = 4;
constexpr float kFrame = 1.0f / 60;

void AddBox(sn::Engine& engine, Vec3 center, Vec3 size, bool walkable) {
  sn::GameObject& o = engine.CreateObject("Box");
  o.SetStatic(true);
  o.transform().SetPosition(center);
  sn::NavBox& box = o.AddComponent<sn::NavBox>();
  box.size = size;
  box.walkable = walkable;
}

// Builds the school in the engine's active scene; returns the number of wall boxes.
int BuildSchool(sn::Engine& engine) {
  const float extent = kRoom * kRooms;
  AddBox(engine, Vec3(extent / 2, -0.5f, extent / 2), Vec3(extent, 1, extent), true);
  int walls = 0;
  const float half = (kRoom - kDoor) / 2;  // wall piece on each side of a doorway
  for (int line = 0; line <= kRooms; ++line) {
    const float at = static_cast<float>(line) * kRoom;
    for (int cell = 0; cell < kRooms; ++cell) {
      const float from = static_cast<float>(cell) * kRoom;
      for (float mid : {from + half / 2, from + kRoom - half / 2}) {
        AddBox(engine, Vec3(at, 1.5f, mid), Vec3(0.4f, 3, half), false);  // along z
        AddBox(engine, Vec3(mid, 1.5f, at), Vec3(half, 3, 0.4f), false);  // along x
        walls += 2;
      }
    }
  }
  return walls;
}

Vec3 RoomCentre(std::mt19937& rng) {
  std::uniform_int_distribution<int> pick(0, kRooms - 1);
  return Vec3((static_cast<float>(pick(rng)) + 0.5f) * kRoom, 0,
              (static_cast<float>(pick(rng)) + 0.5f) * kRoom);
}

struct School {
  sn::Engine engine;
  sn::NavigationWorld* world = nullptr;
  sn::Scene* scene = nullptr;
  int walls = 0;
  School() {
    sn::Log::Get().SetStderrEnabled(false);
    world = &engine.AddService(std::make_unique<sn::NavigationWorld>());
    scene = &engine.CreateEmptyScene("School");
    walls = BuildSchool(engine);
  }
};

void BM_NavBake(benchmark::State& state) {
  School school;
  const sn::NavGeometry geometry = sn::NavigationWorld::CollectGeometry(*school.scene);
  for (auto _ : state) {
    sn::NavigationWorld world;
    benchmark::DoNotOptimize(world.Build(geometry, sn::NavBuildSettings{}));
  }
  sn::NavigationWorld world;
  world.Build(geometry, sn::NavBuildSettings{});
  state.counters["walls"] = school.walls;
  state.counters["tiles"] = world.tileCount();
  state.counters["polys"] = world.polygonCount();
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

void BM_NavLoadFromCache(benchmark::State& state) {
  School school;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sn_nav_bench_" + std::to_string(::getpid()));
  school.world->SetCacheFolder(dir);
  school.world->Bake(*school.scene);  // writes the file
  for (auto _ : state)
    benchmark::DoNotOptimize(school.world->Bake(*school.scene));
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(school.world->cacheFile()));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavLoadFromCache)->Unit(benchmark::kMillisecond);

void BM_NavPathAcrossSchool(benchmark::State& state) {
  School school;
  school.world->Bake(*school.scene);
  sn::NavPath path;
  for (auto _ : state) {
    school.world->CalculatePath(Vec3(10, 0, 10), Vec3(190, 0, 190), path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_NavPathAcrossSchool)->Unit(benchmark::kMicrosecond);

// `count` agents at 15 units per second; `chase` renews every agent's destination every frame
// toward a target moving round the school, otherwise each walks to random rooms.
void AgentFrame(benchmark::State& state, bool chase, int count = 8) {
  School school;
  school.world->Bake(*school.scene);
  std::mt19937 rng(7);
  std::vector<sn::NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    sn::GameObject& o = school.engine.CreateObject("Agent");
    o.transform().SetPosition(RoomCentre(rng));
    sn::NavMeshAgent& a = o.AddComponent<sn::NavMeshAgent>();
    a.speed = 15;
    a.acceleration = 60;
    a.SetDestination(RoomCentre(rng));
    agents.push_back(&a);
  }
  float t = 0;
  for (auto _ : state) {
    t += kFrame;
    const Vec3 target(100 + 80 * std::cos(t * 0.2f), 0, 100 + 80 * std::sin(t * 0.2f));
    for (sn::NavMeshAgent* a : agents) {
      if (chase) {
        a->SetDestination(target);
      } else if (glm::length(a->velocity()) < 0.01f) {  // arrived (or not started)
        a->SetDestination(RoomCentre(rng));
      }
    }
    school.world->NavigationStep(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["agents"] = count;
  state.counters["us_per_agent"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_NavAgentFrameWalking(benchmark::State& state) {
  AgentFrame(state, false);
}
void BM_NavAgentFrameChasing(benchmark::State& state) {
  AgentFrame(state, true);
}
BENCHMARK(BM_NavAgentFrameWalking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavAgentFrameChasing)->Unit(benchmark::kMicrosecond);

// The teacher and the five characters chase mode lets out walk the School's mesh; the sweep
// goes to ten times that, every agent re-planning every frame. Linear growth shows as a flat
// us_per_agent. Each iteration also steps a raw-Detour twin of the same agents (DetourTwin) on
// the same mesh: the reported time is the engine's step, rawDetour_us the twin's, ratio the two.
constexpr int kSchoolAgents = 6;
void BM_NavAgentsOverCount(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int count = kSchoolAgents * static_cast<int>(state.range(0));
  School school;
  school.world->Bake(*school.scene);
  std::mt19937 rng(7);
  std::vector<sn::NavMeshAgent*> agents;
  std::vector<Vec3> starts;
  for (int i = 0; i < count; ++i) {
    sn::GameObject& o = school.engine.CreateObject("Agent");
    starts.push_back(RoomCentre(rng));
    o.transform().SetPosition(starts.back());
    sn::NavMeshAgent& a = o.AddComponent<sn::NavMeshAgent>();
    a.speed = 15;
    a.acceleration = 60;
    agents.push_back(&a);
  }
  sn::DetourMesh& mesh = *school.world->mesh();
  DetourTwin twin(*mesh.query().getAttachedNavMesh(), mesh.pathFilter(), starts, 15);
  float t = 0;
  double engine = 0, detour = 0;
  for (auto _ : state) {
    t += kFrame;
    const Vec3 target(100 + 80 * std::cos(t * 0.2f), 0, 100 + 80 * std::sin(t * 0.2f));
    const auto t0 = Clock::now();
    for (sn::NavMeshAgent* a : agents)
      a->SetDestination(target);
    school.world->NavigationStep(kFrame);
    const auto t1 = Clock::now();
    twin.Step(target, kFrame);
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(twin.firstPosition());
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    engine += seconds;
    detour += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["agents"] = count;
  state.counters["searches_per_step"] = static_cast<double>(school.world->pathSearchCount()) / n;
  state.counters["us_per_agent"] = engine / n / count * 1e6;
  state.counters["rawDetour_us"] = detour / n * 1e6;
  state.counters["ratio"] = detour > 0 ? engine / detour : 0;
}
BENCHMARK(BM_NavAgentsOverCount)
    ->ArgName("times")
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
