/*
 * Checks layer names and masks, first with the built-in names alone and then with scenes loaded
 * from JSON. The fixture writes each scene's text to a file in its own temporary directory and
 * loads it through the engine, so settings, colliders and component fields take the same path as a
 * real scene. Mistakes in the settings do not make the load fail: they are logged and skipped or
 * replaced by defaults, so the tests read the captured log as well as the resulting state.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace sn::testing {
namespace {

// A component with a layer mask field, as the characters' line-of-sight scripts have.
class Eyes : public Component {
  SN_COMPONENT(Eyes, Component)

 public:
  LayerMask mask;
  // Registers the field under the name the scene file uses, so that "mask": 256 there ends up in
  // mask.
  static void Describe(TypeBuilder<Eyes>& t) { t.Field("mask", &Eyes::mask); }
};

TEST(LayerTest, BuiltInNamesAndMasksWithoutAScene) {
  Engine engine;  // no PhysicsWorld: the built-in names
  EXPECT_EQ(LayerMask::NameToLayer(engine, "Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer(engine, "Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer(engine, "UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer(engine, "Walls"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(engine, ""), -1);
  EXPECT_EQ(LayerMask::LayerToName(engine, 4), "Water");
  EXPECT_EQ(LayerMask::LayerToName(engine, 3), "");
  EXPECT_EQ(LayerMask::LayerToName(engine, 32), "");
  // Default is bit 0 and Water bit 4, giving 17; the unknown name adds no bit.
  EXPECT_EQ(LayerMask::GetMask(engine, {"Default", "Water", "Nonsense"}).value, 0b10001u);
  // Every bit is set except bit 2, Ignore Raycast.
  EXPECT_EQ(LayerMask::DefaultRaycastLayers().value, 0xFFFFFFFBu);
  // Layer numbers outside 0 to 31 give an empty mask; shifting by such a number would be undefined
  // behaviour.
  EXPECT_FALSE(LayerMask::Of(-1).Contains(-1));
  EXPECT_EQ(LayerMask::Of(40).value, 0u);
}

class SceneLayerTest : public ::testing::Test {
 protected:
  SceneLayerTest() {
    // The types have to be known before a scene is loaded, since the file refers to components by
    // name.
    RegisterPhysicsTypes(engine.types());
    engine.types().Register<Eyes>();
    world = &engine.AddService(std::make_unique<PhysicsWorld>());
    // The process id keeps tests that run at the same time in separate processes out of each
    // other's files.
    dir = std::filesystem::temp_directory_path() /
          ("sn_physics_layers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine.assets().SetRoot(dir);
    Log::Get().SetStderrEnabled(false);
    // The log is shared by the whole process, so lines from earlier tests must go before Contains
    // can say anything about this one.
    Log::Get().ClearCapture();
  }
  ~SceneLayerTest() override {
    std::filesystem::remove_all(dir);
    Log::Get().SetStderrEnabled(true);
  }
  bool Load(const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the engine reads it.
    std::ofstream(dir / "scene.json") << text;
    return engine.LoadSceneFile("scene.json", "Layers");
  }

  Engine engine;
  // Owned by the engine's services and valid as long as the engine.
  PhysicsWorld* world = nullptr;
  std::filesystem::path dir;
};

// Only layers 8 and 9 are named properly; the other four entries are each wrong in a different way
// and must produce a message of their own.
constexpr const char* kScene = R"({
  "settings": {
    "layers": {"8": "Walls", "9": "Doors", "2": "Mine", "40": "Far", "x": "Bad", "10": 3},
    "physics": {"gravity": [0, -20, 0], "queriesHitTriggers": true}
  },
  "objects": [
    {"name": "Wall", "layer": 8, "static": true, "position": [0, 0, 10], "components": [
      {"type": "BoxCollider", "size": [4, 4, 1]}]},
    {"name": "Door", "layer": 9, "position": [0, 0, 5], "components": [
      {"type": "MeshCollider", "size": [2, 3, 0.2], "center": [0, 1.5, 0]},
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 3, 3]}]},
    {"name": "Ball", "position": [0, 5, 0], "components": [
      {"type": "SphereCollider", "radius": 0.25},
      {"type": "Rigidbody", "mass": 2, "drag": 0.5, "constraints": 112}]},
    {"name": "Eyes", "components": [{"type": "Eyes", "mask": 256}]}
  ]
})";

TEST_F(SceneLayerTest, ASceneNamesItsLayersAndItsCollidersLoadFromTheFile) {
  ASSERT_TRUE(Load(kScene)) << engine.lastLoadError();
  EXPECT_EQ(LayerMask::NameToLayer(engine, "Walls"), 8);
  EXPECT_EQ(LayerMask::NameToLayer(engine, "Doors"), 9);
  EXPECT_EQ(LayerMask::NameToLayer(engine, "Mine"), -1);
  EXPECT_EQ(LayerMask::LayerToName(engine, 2), "Ignore Raycast");
  // Bits 8 and 9: 256 + 512.
  EXPECT_EQ(LayerMask::GetMask(engine, {"Walls", "Doors"}).value, 768u);
  EXPECT_TRUE(
      Log::Get().Contains("Scene 'Layers': layers: layer 2 is built in and keeps its name"));
  EXPECT_TRUE(
      Log::Get().Contains("Scene 'Layers': layers: '40' is not a layer number from 0 to 31"));
  EXPECT_TRUE(
      Log::Get().Contains("Scene 'Layers': layers: 'x' is not a layer number from 0 to 31"));
  EXPECT_TRUE(Log::Get().Contains("Scene 'Layers': layers: layer 10 needs a name"));
  EXPECT_EQ(world->gravity(), Vec3(0, -20, 0));

  Rigidbody* rb = engine.Find("Ball")->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, 2);
  EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
  const LayerMask mask = engine.Find("Eyes")->GetComponent<Eyes>()->mask;
  EXPECT_EQ(mask.value, 256u);

  RaycastHit hit;
  // The mask loaded from the file holds only layer 8, so the ray passes both of the door's
  // colliders on layer 9.
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0.5f, 0}, {0, 0, 1}, hit, math::kInfinity, mask));
  EXPECT_EQ(hit.gameObject()->name(), "Wall");
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0.5f, 0}, {0, 0, 1}, hit));
  // The door's trigger box is 3 deep and starts at z = 3.5, in front of its mesh.
  EXPECT_TRUE(hit.collider->isTrigger());
  ASSERT_TRUE(Physics::Raycast(engine, {0, 0.5f, 0}, {0, 0, 1}, hit, math::kInfinity,
                               LayerMask::Everything(), QueryTriggerInteraction::Ignore));
  // With triggers ignored the door's mesh is next: 0.2 thick around z = 5, so its face is at 4.9.
  EXPECT_NE(dynamic_cast<MeshCollider*>(hit.collider), nullptr);
  EXPECT_NEAR(hit.distance, 4.9f, 1e-4);

  // The next scene starts again from the built-in names and the default gravity.
  engine.CreateEmptyScene("Next");
  EXPECT_EQ(LayerMask::NameToLayer(engine, "Walls"), -1);
  EXPECT_EQ(world->gravity(), PhysicsWorld::kDefaultGravity);
}

// One bad component discards the whole gravity vector, including the valid 0. The number 1 is not
// taken for true; as true is also the default, only the log message shows that it was refused.
TEST_F(SceneLayerTest, BrokenPhysicsSettingsFallBackToTheDefaults) {
  ASSERT_TRUE(Load(R"({"settings": {"layers": [1, 2], "physics": {"gravity": [0, "down"],
                       "queriesHitTriggers": 1}}, "objects": []})"));
  EXPECT_EQ(world->gravity(), PhysicsWorld::kDefaultGravity);
  EXPECT_TRUE(world->queriesHitTriggers());
  EXPECT_TRUE(Log::Get().Contains("Scene 'Layers': layers: the layers section is not an object"));
  EXPECT_TRUE(Log::Get().Contains(
      "Scene 'Layers': physics.gravity must be three numbers; using the default"));
  EXPECT_TRUE(
      Log::Get().Contains("Scene 'Layers': physics.queriesHitTriggers must be true or false"));
}

}  // namespace
}  // namespace sn::testing
