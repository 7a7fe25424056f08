// The simulation follows transforms that change anywhere up the parent chain, and the fields
// of colliders that do not move. A physics step syncs only what moved, the start of a frame
// also the colliders whose fields changed: both must leave the simulation where the objects are.

#include <functional>

#include "PhysicsFixture.h"

namespace sn::testing {
namespace {

class SyncTest : public PhysicsFixture {
 protected:
  /// One physics step alone (no frame around it): only the step's own sync runs.
  void PhysicsStepOnly() {
    world->PhysicsStep(Time::kFixedDeltaTime);
    world->DeliverPhysicsEvents();
  }
  /// The distance at which a ray from the origin along +z hits something solid, or -1.
  float HitDistance() {
    RaycastHit hit;
    return world->Raycast({0, 0, 0}, {0, 0, 1}, hit, math::kInfinity,
                          LayerMask::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore)
               ? hit.distance
               : -1;
  }
};

struct ChainCase {
  const char* what;
  std::function<void(GameObject& grand, GameObject& parent, GameObject& wall)> change;
  float distance;  // where the ray meets the wall's near face afterwards
};

// A 2 x 2 x 2 wall hung two levels deep: grand at z = 10, parent at its origin, wall at 0.
TEST_F(SyncTest, AStepFollowsChangesAnywhereUpTheChain) {
  const std::vector<ChainCase> cases = {
      {"grand moved",
       [](GameObject& g, GameObject&, GameObject&) {
         g.transform().SetPosition({0, 0, 20});
       },
       19},
      {"parent moved",
       [](GameObject&, GameObject& p, GameObject&) {
         p.transform().SetLocalPosition({0, 0, -4});
       },
       5},
      {"grand scaled",
       [](GameObject& g, GameObject&, GameObject&) {
         g.transform().SetLocalScale({1, 1, 3});
       },
       7},
      {"grand turned about the parent's offset",
       [](GameObject& g, GameObject& p, GameObject&) {
         p.transform().SetLocalPosition({0, 0, 5});       // the wall at z = 15
         g.transform().SetLocalEulerAngles({0, 180, 0});  // now at z = 5
       },
       4},
      {"wall re-hung under another parent",
       [](GameObject&, GameObject&, GameObject& w) {
         GameObject& other = w.engine().CreateObject("Other");
         other.transform().SetPosition({0, 0, 30});
         w.transform().SetParent(&other.transform(), false);
       },
       29},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& grand = Object("Grand", {0, 0, 10});
    GameObject& parent = Object("Parent", {0, 0, 10}, &grand);
    GameObject& wall = Object("Wall", {0, 0, 10}, &parent);
    Box(wall, Vec3(2));
    Step();
    ASSERT_NEAR(HitDistance(), 9, 1e-4);
    c.change(grand, parent, wall);
    PhysicsStepOnly();
    EXPECT_NEAR(HitDistance(), c.distance, 1e-4);
    engine.DestroyImmediate(grand);
    engine.DestroyImmediate(wall);  // when it left the chain
    Step();
  }
}

TEST_F(SyncTest, FieldsOfAStillColliderTakeEffectAtTheNextFrame) {
  GameObject& wall = Object("Wall", {0, 0, 10});
  BoxCollider& box = Box(wall, Vec3(2));
  Step();
  ASSERT_NEAR(HitDistance(), 9, 1e-4);
  box.SetSize({2, 2, 6});
  Step();
  EXPECT_NEAR(HitDistance(), 7, 1e-4);
  box.SetCenter({0, 0, 2});
  Step();
  EXPECT_NEAR(HitDistance(), 9, 1e-4);
  box.SetTrigger(true);
  Step();
  EXPECT_EQ(HitDistance(), -1);
  box.SetTrigger(false);
  world->SyncTransforms();  // or at once, on demand
  EXPECT_NEAR(HitDistance(), 9, 1e-4);
}

TEST_F(SyncTest, AFieldChangeWaitsForTheFrameStartUnlessTheColliderMoves) {
  GameObject& wall = Object("Wall", {0, 0, 10});
  BoxCollider& box = Box(wall, Vec3(2));
  GameObject& far = Object("Far", {0, 0, 30});
  BoxCollider& farBox = Box(far, Vec3(2));
  Step();
  box.SetSize({2, 2, 6});
  PhysicsStepOnly();  // a step takes up only what moved
  EXPECT_NEAR(HitDistance(), 9, 1e-4);
  wall.transform().SetPosition({0, 0, 11});
  PhysicsStepOnly();  // it moved: its new size comes along
  EXPECT_NEAR(HitDistance(), 8, 1e-4);

  // A collider whose change is still waiting may leave, or be destroyed, before it is taken up.
  box.SetCenter({0, 0, 5});
  wall.SetActive(false);
  farBox.SetSize(Vec3(4));
  engine.DestroyImmediate(far);
  Step();
  EXPECT_EQ(HitDistance(), -1);
  wall.SetActive(true);
  Step();
  EXPECT_NEAR(HitDistance(), 13, 1e-4);
}

TEST_F(SyncTest, AColliderHungUnderABodyMovesWithItAndStaysWhenTheBodyGoes) {
  GameObject& cart = Object("Cart", {0, 0, 10});
  Rigidbody& rb = Body(cart, true);
  GameObject& crate = Object("Crate", {0, 0, 20});
  Box(crate, Vec3(2));
  Step();
  ASSERT_NEAR(HitDistance(), 19, 1e-4);

  crate.transform().SetParent(&cart.transform(), true);
  PhysicsStepOnly();
  cart.transform().SetPosition({0, 0, 5});  // the crate is carried to z = 15
  PhysicsStepOnly();
  PhysicsStepOnly();
  EXPECT_NEAR(HitDistance(), 14, 1e-4);
  EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), &rb);

  engine.DestroyImmediate(rb);  // the crate stays where it is, as a static collider
  PhysicsStepOnly();
  EXPECT_NEAR(HitDistance(), 14, 1e-4);
  cart.transform().SetPosition({0, 0, 30});
  PhysicsStepOnly();
  EXPECT_NEAR(HitDistance(), 39, 1e-4);
}

TEST_F(SyncTest, AColliderThatMovesAndLeavesBeforeTheStepIsGone) {
  GameObject& wall = Object("Wall", {0, 0, 10});
  Box(wall, Vec3(2));
  Step();
  wall.transform().SetPosition({0, 0, 5});
  wall.SetActive(false);
  PhysicsStepOnly();
  EXPECT_EQ(HitDistance(), -1);
  wall.SetActive(true);
  PhysicsStepOnly();
  EXPECT_NEAR(HitDistance(), 4, 1e-4);
  wall.transform().SetPosition({0, 0, 8});
  engine.DestroyImmediate(wall);
  PhysicsStepOnly();
  EXPECT_EQ(HitDistance(), -1);
  EXPECT_EQ(world->colliderCount(), 0u);
}

}  // namespace
}  // namespace sn::testing
