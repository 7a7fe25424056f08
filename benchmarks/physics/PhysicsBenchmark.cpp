// Physics on a school-sized world: a 200 x 200 floor, 300 wall boxes, 40 trigger volumes,
// 8 kinematic agents with trigger capsules walking in circles and one dynamic capsule player
// walking into the walls.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

constexpr int kWalls = 300;
constexpr int kVolumes = 40;
constexpr int kAgents = 8;

struct School {
  Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<GameObject*> agents;
  Rigidbody* player = nullptr;
  // The fixed seed gives each run the same walls and volumes with a given standard library. The
  // draws are taken in the order the constructor makes them, so adding or reordering a Uniform
  // call moves everything placed after it.
  std::mt19937 random{7};
  int step = 0;

  float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }

  // Builds 350 colliders: the floor, 300 walls, 40 volumes, 8 agents and the player.
  School() {
    world = &engine.AddService(std::make_unique<PhysicsWorld>());
    engine.CreateEmptyScene("School");
    GameObject& floor = engine.CreateObject("Floor");
    // The floor is 1 thick, so a centre at -0.5 puts its top at y = 0. Walls 4 high centred at 2
    // and volumes 3 high centred at 1.5 then stand exactly on it.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    for (int i = 0; i < kWalls; ++i) {
      GameObject& wall = engine.CreateObject("Wall");
      wall.SetLayer(8);
      wall.transform().SetPosition({Uniform(-95, 95), 2, Uniform(-95, 95)});
      // Odd walls are turned a quarter, so half of them run along x and half along z.
      wall.transform().SetEulerAngles({0, (i % 2) ? 90.0f : 0.0f, 0});
      wall.AddComponent<BoxCollider>().SetSize({Uniform(4, 20), 4, 0.5f});
    }
    for (int i = 0; i < kVolumes; ++i) {
      GameObject& volume = engine.CreateObject("Door");
      volume.transform().SetPosition({Uniform(-95, 95), 1.5f, Uniform(-95, 95)});
      auto& box = volume.AddComponent<BoxCollider>();
      box.SetSize({3, 3, 3});
      box.SetTrigger(true);
    }
    for (int i = 0; i < kAgents; ++i) {
      GameObject& agent = engine.CreateObject("Agent");
      agent.SetTag("NPC");
      auto& capsule = agent.AddComponent<CapsuleCollider>();
      capsule.SetTrigger(true);
      capsule.SetHeight(3);
      agent.AddComponent<Rigidbody>().isKinematic = true;
      agents.push_back(&agent);
    }
    GameObject& p = engine.CreateObject("Player");
    p.SetTag("Player");
    p.transform().SetPosition({0, 1, 0});
    p.AddComponent<CapsuleCollider>();
    player = &p.AddComponent<Rigidbody>();
    player->constraints = RigidbodyConstraints::FreezeRotation;
    // Puts the agents on their circles before the first sync. It also uses up step 0, so the first
    // timed step moves them on from there.
    MoveAgents();
    world->SyncTransforms();
  }

  // The agents walk circles of 30 units through the walls and volumes; the player a square.
  void MoveAgents() {
    const float t = static_cast<float>(step) * Time::kFixedDeltaTime;
    for (int i = 0; i < kAgents; ++i) {
      // 0.785 is about an eighth of a turn, which spreads the eight agents evenly in angle. Each
      // one turns 0.2 radians per second of simulated time.
      const float a = t * 0.2f + static_cast<float>(i) * 0.785f;
      // The circle centres are 5 units apart along x, from -20 for agent 0 to 15 for agent 7.
      agents[static_cast<size_t>(i)]->transform().SetPosition(
          {30 * std::cos(a) + static_cast<float>(i) * 5 - 20, 1.5f, 30 * std::sin(a)});
    }
    // The player changes direction every 100 steps: at step 250, 250 / 100 = 2 picks -x, and step
    // 400 starts again with +x.
    const int leg = (step / 100) % 4;
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    player->SetVelocity(dirs[leg] * 8.0f);
    ++step;
  }

  void Step() {
    MoveAgents();
    world->PhysicsStep(Time::kFixedDeltaTime);
    world->DeliverPhysicsEvents();
  }
};

School& TheSchool() {
  // Each benchmark calls this before its timing loop, so the building is not timed. The step count
  // and poses carry over from one benchmark to the next.
  static School school;  // built once for all benchmarks of the run
  return school;
}

void BM_PhysicsStep(benchmark::State& state) {
  School& s = TheSchool();
  for (auto _ : state)
    s.Step();
  state.counters["colliders"] = static_cast<double>(s.world->colliderCount());
}
BENCHMARK(BM_PhysicsStep);

void BM_SyncTransforms(benchmark::State& state) {
  School& s = TheSchool();
  // Nothing moves between these calls, so from the second iteration on this times a sync that
  // finds unchanged transforms.
  for (auto _ : state)
    s.world->SyncTransforms();
}
BENCHMARK(BM_SyncTransforms);

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

std::vector<Ray> Rays() {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-90, 90), turn(0, 6.283f);
  std::vector<Ray> rays;
  for (int i = 0; i < 256; ++i) {
    const float a = turn(random);
    // The rays start 1.6 up and fall 0.01 per unit, so one reaches floor height only after 160
    // units. Many leave the 200-unit floor before that and hit nothing unless a wall is in the
    // way.
    rays.push_back({{place(random), 1.6f, place(random)}, {std::cos(a), -0.01f, std::sin(a)}});
  }
  return rays;
}

// A look ray: unlimited length, the default layers.
void BM_Raycast(benchmark::State& state) {
  School& s = TheSchool();
  const std::vector<Ray> rays = Rays();
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // The 256 rays are made before the loop and reused in turn, which keeps random number
    // generation out of the measured time.
    const Ray& r = rays[i++ % rays.size()];
    RaycastHit hit;
    hits += s.world->Raycast(r.origin, r.direction, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Raycast);

void BM_RaycastAll(benchmark::State& state) {
  School& s = TheSchool();
  const std::vector<Ray> rays = Rays();
  size_t i = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ % rays.size()];
    benchmark::DoNotOptimize(s.world->RaycastAll(r.origin, r.direction));
  }
}
BENCHMARK(BM_RaycastAll);

// The ability searcher's sweep: a thin sphere over 5 units.
void BM_SphereCastAllShort(benchmark::State& state) {
  School& s = TheSchool();
  const std::vector<Ray> rays = Rays();
  size_t i = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ % rays.size()];
    // Over 5 units the sweep falls only 0.05, so it stays far above the floor and can meet only
    // walls, volumes and characters.
    benchmark::DoNotOptimize(s.world->SphereCastAll(r.origin, 0.01f, r.direction, 5));
  }
}
BENCHMARK(BM_SphereCastAllShort);

}  // namespace
}  // namespace sn
