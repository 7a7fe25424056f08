#pragma once
// A small world for navigation tests: an engine with the navigation service, an empty scene,
// and helpers that add static floors and walls and agents, run frames and bake.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/nav/NavBox.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/scene/Engine.h"

namespace sn::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class NavFixture : public ::testing::Test {
 protected:
  NavFixture() {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    RegisterNavTypes(engine.types());
    world = &engine.AddService(std::make_unique<NavigationWorld>());
    scene = &engine.CreateEmptyScene("NavTest");
  }
  ~NavFixture() override {
    if (!tempDir.empty()) std::filesystem::remove_all(tempDir);
    Log::Get().SetStderrEnabled(true);
  }

  /// A static box whose top face is ground (walkable) or that only blocks.
  GameObject& Box(const std::string& name, Vec3 center, Vec3 size, bool walkable) {
    GameObject& o = engine.CreateObject(name);
    o.SetStatic(true);
    o.transform().SetPosition(center);
    NavBox& box = o.AddComponent<NavBox>();
    box.size = size;
    box.walkable = walkable;
    return o;
  }
  /// A floor whose top lies at y = 0.
  GameObject& Floor(Vec3 center, Vec3 size) {
    return Box("Floor", Vec3(center.x, -0.5f, center.z), Vec3(size.x, 1, size.z), true);
  }
  /// A wall standing on y = 0, three units tall.
  GameObject& Wall(Vec3 center, Vec3 size) {
    return Box("Wall", Vec3(center.x, 1.5f, center.z), Vec3(size.x, 3, size.z), false);
  }
  NavMeshAgent& Agent(Vec3 position, float speed = 3.5f) {
    GameObject& o = engine.CreateObject("Agent");
    o.transform().SetPosition(position);
    NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
    a.speed = speed;
    a.acceleration = 100;
    return a;
  }
  NavMeshObstacle& Obstacle(Vec3 center, Vec3 size) {
    GameObject& o = engine.CreateObject("Obstacle");
    o.transform().SetPosition(center);
    NavMeshObstacle& ob = o.AddComponent<NavMeshObstacle>();
    ob.size = size;
    return ob;
  }
  bool Bake() { return world->Bake(*scene); }
  void Run(float seconds, float frame = kFrame) {
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i)
      engine.RunFrame(frame);
  }
  /// A fresh folder for cache files, removed with the fixture.
  const std::filesystem::path& TempDir() {
    if (tempDir.empty()) {
      tempDir = std::filesystem::temp_directory_path() /
                ("sn_nav_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::remove_all(tempDir);
      std::filesystem::create_directories(tempDir);
    }
    return tempDir;
  }
  static bool LogHas(const std::string& part) {
    for (const LogLine& line : Log::Get().Captured()) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  Engine engine;
  NavigationWorld* world = nullptr;
  Scene* scene = nullptr;
  std::filesystem::path tempDir;
};

/// A 20 x 20 floor around the origin with a wall along z = 0 from x = -10 to x = 4, so that
/// the way from z < 0 to z > 0 leads round the wall's end near x = 4.
class WallWorld : public NavFixture {
 protected:
  WallWorld() {
    Floor(Vec3(0), Vec3(20, 0, 20));
    Wall(Vec3(-3, 0, 0), Vec3(14, 0, 0.5f));
  }
};

}  // namespace sn::testing
