#include <algorithm>
#include <functional>
#include <vector>

#include "PhysicsFixture.h"

namespace sn::testing {
namespace {

// Sets its body's whole velocity every physics step, as the player controller does.
class Walker : public Component {
  SN_COMPONENT(Walker, Component)

 public:
  Vec3 velocity{0};
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
};

class RigidbodyTest : public PhysicsFixture {
 protected:
  GameObject& Floor() {
    GameObject& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {100, 1, 100});
    return floor;
  }
  // A capsule player standing on the floor, turning frozen, walking at `velocity`.
  GameObject& Player(Vec3 position, Vec3 velocity) {
    GameObject& p = Object("Player", position);
    p.AddComponent<CapsuleCollider>();
    Body(p).constraints = RigidbodyConstraints::FreezeRotation;
    p.AddComponent<Walker>().velocity = velocity;
    return p;
  }
};

TEST_F(RigidbodyTest, ABodyFallsAndComesToRestOnTheFloorAtItsScaledSize) {
  Floor();
  GameObject& ball = Object("Ball", {0, 3, 0});
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball);
  GameObject& big = Object("Big", {5, 3, 0});
  big.transform().SetLocalScale(Vec3(2));
  Sphere(big, 0.5f);
  Body(big);
  GameObject& log = Object("Log", {-5, 3, 0});
  log.AddComponent<CapsuleCollider>().SetDirection(0);  // lying along x
  Body(log);
  Step(100);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(big.transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(log.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(math::Angle(log.transform().up(), math::kUp), 0, 1);
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
}

// Far more resting contacts than the contact pools hold at once: each still holds its body up.
TEST_F(RigidbodyTest, HundredsOfBodiesRestingAtOnceAllStandOnTheFloor) {
  Floor();
  std::vector<GameObject*> balls;
  for (int i = 0; i < 600; ++i) {
    GameObject& ball = Object("Ball", {float(i % 30) * 2 - 30, 1, float(i / 30) * 2 - 20});
    Sphere(ball, 0.5f);
    Body(ball);
    balls.push_back(&ball);
  }
  Step(100);
  for (GameObject* ball : balls)
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << ball->transform().position().x;
}

struct WallCase {
  const char* name;
  float yaw;      // the wall (and the walk) turned about the vertical by this much
  Vec3 velocity;  // in the wall's frame: +x into the wall, +z along it
  float minZ;     // how far along the wall the player gets in two seconds
  float maxSink;  // how deep it may press into the wall once it is there
};

class WallTest : public RigidbodyTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, AWallStopsTheBodyAndItSlidesAlong) {
  const Quat turn = math::FromEuler({0, GetParam().yaw, 0});
  Floor();
  GameObject& wall = Object("Wall", turn * Vec3(3, 1.5f, 0));
  wall.transform().SetRotation(turn);
  Box(wall, {0.2f, 3, 200});  // long and thin: its face at x = 2.9
  GameObject& player = Player({0, 1, 0}, turn * GetParam().velocity);
  // The first touch may sink in by up to one step's motion; after that the wall holds.
  Step(40);
  float deepest = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    const Vec3 local = glm::inverse(turn) * player.transform().position();
    deepest = std::max(deepest, local.x - (2.9f - 0.5f));
  }
  const Vec3 local = glm::inverse(turn) * player.transform().position();
  EXPECT_LE(deepest, GetParam().maxSink);
  EXPECT_GE(local.x, 2.9f - 0.5f - 0.02f);
  EXPECT_GE(local.z, GetParam().minZ);
  EXPECT_NEAR(local.y, 1, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Approaches, WallTest,
    ::testing::Values(WallCase{"Straight", 0, {5, 0, 0}, -0.01f, 0.005f},
                      WallCase{"Diagonal", 0, {5, 0, 5}, 5, 0.005f},
                      WallCase{"DiagonalAlongATurnedWall", 30, {10, 0, 10}, 10, 0.005f},
                      // Continuous collision sweeps 0.9 of the radius: it may sink by the rest.
                      WallCase{"TooFastForOneStep", 0, {200, 0, 0}, -0.01f, 0.051f}),
    [](const auto& p) { return std::string(p.param.name); });

struct ForceCase {
  const char* name;
  ForceMode mode;
  Vec3 force;
  float atOnce;     // the x velocity right after AddForce
  float afterStep;  // and after one step
};

class ForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ForceModesChangeTheVelocityAsDocumented) {
  GameObject& o = Object("Box", {0, 0, 0});
  Box(o, Vec3(1));
  Rigidbody& rb = Body(o, false, false);
  rb.mass = 2;
  Step();
  rb.AddForce(GetParam().force, GetParam().mode);
  EXPECT_NEAR(rb.velocity().x, GetParam().atOnce, 1e-5);
  Step();
  EXPECT_NEAR(rb.velocity().x, GetParam().afterStep, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, {100, 0, 0}, 0, 1},
                      ForceCase{"Acceleration", ForceMode::Acceleration, {50, 0, 0}, 0, 1},
                      ForceCase{"Impulse", ForceMode::Impulse, {2, 0, 0}, 1, 1},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, {2, 0, 0}, 2, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RigidbodyTest, DragGravityAndConstraintsShapeTheMotion) {
  GameObject& dragged = Object("Dragged", {0, 0, 0});
  Sphere(dragged, 0.5f);
  Rigidbody& slow = Body(dragged, false, false);
  slow.drag = 5;
  slow.SetVelocity({10, 0, 0});

  GameObject& pinned = Object("Pinned", {5, 5, 0});
  Sphere(pinned, 0.5f);
  Rigidbody& upright = Body(pinned);
  upright.constraints =
      RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  upright.SetAngularVelocity({0, 3, 0});

  GameObject& spinning = Object("Spinning", {10, 5, 0});
  Sphere(spinning, 0.5f);
  Body(spinning, false, false).SetAngularVelocity({0, 3, 0});

  Step();
  EXPECT_NEAR(slow.velocity().x, 10 / 1.1f, 1e-3);
  Step(20);
  EXPECT_FLOAT_EQ(pinned.transform().position().y, 5);
  EXPECT_NEAR(math::Angle(pinned.transform().rotation(), math::Identity()), 0, 1e-3);
  EXPECT_GT(math::Angle(spinning.transform().rotation(), math::Identity()), 10);
  EXPECT_FLOAT_EQ(spinning.transform().position().y, 5);  // no gravity
}

// Kinematic bodies with a solid shape, and with only a trigger (which the simulation keeps apart,
// as it collides with nothing), move and report their motion alike.
class KinematicTest : public RigidbodyTest, public ::testing::WithParamInterface<bool> {
 protected:
  // An agent at (0, 2, 0) walked 0.1 a step along x for ten steps: 5 units a second.
  Rigidbody& WalkedAgent() {
    GameObject& agent = Object("Agent", {0, 2, 0});
    Sphere(agent, 0.5f, GetParam());
    Rigidbody& rb = Body(agent, true);
    for (int i = 0; i < 10; ++i) {
      agent.transform().Translate({0.1f, 0, 0});
      Step();
    }
    return rb;
  }
};

TEST_P(KinematicTest, KinematicBodiesFollowTheirTransformAndReportTheirMotion) {
  Rigidbody& rb = WalkedAgent();
  const Transform& t = rb.transform();
  EXPECT_NEAR(t.position().x, 1, 1e-5);
  EXPECT_FLOAT_EQ(t.position().y, 2);  // no gravity on kinematic bodies
  EXPECT_NEAR(rb.velocity().x, 5, 1e-3);
  rb.SetVelocity({0, 9, 0});  // no effect
  Step();
  EXPECT_FLOAT_EQ(t.position().y, 2);
  EXPECT_NEAR(glm::length(rb.velocity()), 0, 1e-5);  // it stood still for a step
}

TEST_P(KinematicTest, ABodyMadeDynamicGoesOnAtItsLastVelocity) {
  Rigidbody& rb = WalkedAgent();
  rb.isKinematic = false;
  rb.useGravity = false;
  Step(10);
  EXPECT_NEAR(rb.transform().position().x, 2, 1e-3);
  EXPECT_NEAR(rb.velocity().x, 5, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(SolidAndTrigger, KinematicTest, ::testing::Bool());

TEST_F(RigidbodyTest, AKinematicBodyBlocksOnlyWhileItHasASolidShape) {
  GameObject& platform = Object("Platform", {0, 0, 0});
  Box(platform, {4, 1, 4}, true);
  Body(platform, true);
  GameObject& ball = Object("Ball", {0, 2, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  BoxCollider& deck = Box(platform, {4, 1, 4});
  Step(60);
  EXPECT_NEAR(ball.transform().position().y, 1, 0.05f);  // resting on the deck
  deck.SetEnabled(false);
  Step(30);
  EXPECT_LT(ball.transform().position().y, 0);
}

TEST_F(RigidbodyTest, ASleepingBodyStaysUntilWoken) {
  GameObject& ball = Object("Ball", {0, 5, 0});
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball);
  rb.Sleep();
  Step(10);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_FLOAT_EQ(ball.transform().position().y, 5);
  rb.SetVelocity({1, 0, 0});
  EXPECT_FALSE(rb.IsSleeping());
  Step(10);
  EXPECT_LT(ball.transform().position().y, 5);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsTheVelocity) {
  GameObject& ball = Object("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball, false, false);
  rb.SetVelocity({1, 0, 0});
  Step(5);
  EXPECT_NEAR(ball.transform().position().x, 0.1f, 1e-5);
  ball.transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_NEAR(ball.transform().position().x, 10.02f, 1e-5);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5);
}

TEST_F(RigidbodyTest, ABodyOutOfTheWorldKeepsItsVelocityAndItsCollidersTurnStatic) {
  GameObject& ball = Object("Ball", {0, 0, 0});
  Sphere(ball, 0.5f);
  Rigidbody& rb = Body(ball, false, false);
  ball.SetActive(false);
  rb.SetVelocity({2, 0, 0});  // kept until the body is back
  ball.SetActive(true);
  Step();
  EXPECT_NEAR(ball.transform().position().x, 0.04f, 1e-5);
  rb.SetEnabled(false);
  Step(5);
  EXPECT_NEAR(ball.transform().position().x, 0.04f, 1e-5);
  EXPECT_EQ(ball.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  EXPECT_TRUE(Physics::Raycast(engine, {0.04f, 0, -5}, {0, 0, 1}));
  rb.SetEnabled(true);
  Step();
  EXPECT_NEAR(ball.transform().position().x, 0.08f, 1e-5);
}

// The same scene run twice gives the same poses, bit for bit.
TEST(RigidbodyDeterminismTest, TheSameInputsGiveTheSameResults) {
  const auto run = [] {
    Engine engine;
    engine.AddService(std::make_unique<PhysicsWorld>());
    engine.CreateEmptyScene("t");
    GameObject& floor = engine.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    for (int i = 0; i < 4; ++i) {
      GameObject& wall = engine.CreateObject("Wall");
      wall.transform().SetPosition({i % 2 ? 6.0f : -6.0f, 1, i < 2 ? 2.0f : -2.0f});
      wall.transform().SetEulerAngles({0, 30.0f * static_cast<float>(i), 0});
      wall.AddComponent<BoxCollider>().SetSize({1, 2, 8});
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
      GameObject& ball = engine.CreateObject("Ball");
      ball.transform().SetPosition(
          {static_cast<float>(i) - 2.5f, 2.0f + 0.7f * static_cast<float>(i), 0});
      ball.AddComponent<SphereCollider>();
      Rigidbody& rb = ball.AddComponent<Rigidbody>();
      rb.SetVelocity({3.0f - static_cast<float>(i), 0, 1.5f * static_cast<float>(i % 3)});
      bodies.push_back(&rb);
    }
    for (int i = 0; i < 300; ++i)
      engine.RunFrame(Time::kFixedDeltaTime);
    std::vector<float> poses;
    for (Rigidbody* rb : bodies) {
      const Vec3 p = rb->transform().position();
      const Quat q = rb->transform().rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace sn::testing
