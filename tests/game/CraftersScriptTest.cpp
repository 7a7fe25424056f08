// The crafters in a small hall: when they are drawn, how looking at them angers them once all
// notebooks are held, the rush's growing speed and the catch, and the trigger zones' orders.

#include "game/characters/CraftersScript.h"
#include "game/characters/CraftersTriggerScript.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class CraftersTest : public ChaseFixture {
 protected:
  void SetUp() override {
    Floor({0, 0, 20}, {20, 0, 120});
    ASSERT_TRUE(Bake());
    player = &SolidPlayer(Z(0));
    camera = &MainCamera(Z(0) + Vec3(0, 2, 0), {0, 0, 1});
    gc = &Controller();
    gc->notebooks = 7;
  }
  /// A point of the hall's middle line, `ahead` units in front of the player's place.
  static Vec3 Z(float ahead) { return {0, 0, kPlayerZ + ahead}; }
  static constexpr float kPlayerZ = -35;

  /// The player as the crafters' look ray meets it: a solid capsule tagged "Player".
  GameObject& SolidPlayer(Vec3 at) {
    GameObject& o = Object("Player", at);
    o.SetTag("Player");
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetHeight(2.2f);
    capsule.SetCenter({0, 1.2f, 0});
    o.AddComponent<PlayerScript>();
    return o;
  }
  /// The crafters at `at` with their figure (shown and hidden as a child), agent, audio and
  /// catch volume, linked to the player and the controller.
  CraftersScript& Crafters(Vec3 at) {
    GameObject& o = Object("Crafters", at);
    o.SetTag("NPC");
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.speed = 5;
    agent.acceleration = 1000;
    o.AddComponent<AudioSource>();
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& volume = o.AddComponent<CapsuleCollider>();
    volume.SetTrigger(true);
    volume.SetHeight(2);
    volume.SetCenter({0, 1, 0});
    GameObject& figure = Object("Figure", at);
    figure.transform().SetParent(&o.transform());
    auto& picture = figure.AddComponent<SpriteRenderer>();
    picture.size = {2, 2};
    picture.pivot = {0.5f, 0};
    auto& c = o.AddComponent<CraftersScript>();
    c.player = &player->transform();
    c.sprite = &figure;
    c.gc = gc;
    c.craftersRenderer = &picture;
    c.spriteImage = &picture;
    c.angrySprite.asset = std::make_shared<Texture>(2, 2, Color{1, 0, 0, 1});
    return c;
  }
  bool Shown(const CraftersScript& c) const { return c.sprite->activeSelf(); }
  /// Frames until the crafters are angry, at most `limit`; the count, or -1.
  int FramesToAnger(const CraftersScript& c, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (c.angry) return frame;
    }
    return -1;
  }

  GameObject* player = nullptr;
  Camera* camera = nullptr;
  GameControllerScript* gc = nullptr;
};

TEST(CraftersRule, DrawnNearTheirDestinationAndFarFromThePlayerOrWhileFleeing) {
  struct Case {
    float toDestination, toPlayer, forceShowTime;
    bool shown;
  };
  for (const Case c : {Case{0, 60, 0, true}, Case{20, 100, 0, true}, Case{20.5f, 100, 0, false},
                       Case{5, 59.5f, 0, false}, Case{50, 2, 0.1f, true}, Case{50, 2, 0, false},
                       Case{50, 2, -0.01f, false}}) {
    EXPECT_EQ(CraftersScript::ShownWhenCalm(c.toDestination, c.toPlayer, c.forceShowTime), c.shown)
        << c.toDestination << " from the destination, " << c.toPlayer << " from the player, "
        << c.forceShowTime << " s of flee time";
  }
}

TEST_F(CraftersTest, HiddenBeforeTheFirstFrameShownFarOffAndAFleeShowsThemForThreeSeconds) {
  gc->notebooks = 0;  // no anger to cut the test short
  CraftersScript& c = Crafters(Z(10));
  Frames(2);
  EXPECT_FALSE(Shown(c)) << "ten units from the player";
  c.GiveLocation(Z(12), true);
  Frames(1);
  EXPECT_TRUE(Shown(c)) << "a flee shows them even next to the player";
  Frames(140);
  EXPECT_TRUE(Shown(c));
  Frames(20);  // 3 s at 50 frames a second have passed
  EXPECT_FALSE(Shown(c));
  // Sent far down the hall they stay hidden on the way and show once near the destination.
  c.GiveLocation(Z(95), false);
  Frames(5);
  EXPECT_FALSE(Shown(c)) << "still far from the destination";
  Frames(50 * 20);
  EXPECT_NEAR(c.transform().position().z, Z(95).z, 1);
  EXPECT_TRUE(Shown(c));
}

TEST_F(CraftersTest, LookingAtThemForASecondWithSevenNotebooksAngersThem) {
  CraftersScript& c = Crafters(Z(70));
  const int frames = FramesToAnger(c, 60);
  EXPECT_GE(frames, 50);
  EXPECT_LE(frames, 53) << "one second of looking (50 frames)";
  EXPECT_TRUE(LogHas("The crafters are angry"));
  EXPECT_EQ(c.spriteImage->sprite.get(), c.angrySprite.get());
  EXPECT_TRUE(Shown(c));
}

TEST_F(CraftersTest, NoAngerBeforeTheSeventhNotebookOrWhileHiddenOrOutOfView) {
  CraftersScript& c = Crafters(Z(70));
  gc->notebooks = 6;
  EXPECT_EQ(FramesToAnger(c, 50 * 10), -1) << "ten seconds of looking with six notebooks";
  EXPECT_FLOAT_EQ(c.anger, 0);

  gc->notebooks = 7;
  camera->transform().SetRotation(math::LookRotation({0, 0, -1}));
  EXPECT_EQ(FramesToAnger(c, 100), -1) << "the camera looks away";
  EXPECT_FALSE(c.gettingAngry);

  camera->transform().SetRotation(math::LookRotation({0, 0, 1}));
  c.GiveLocation(Z(30), false);  // hidden: 40 units from their new destination
  EXPECT_EQ(FramesToAnger(c, 10), -1);
  EXPECT_FALSE(c.gettingAngry) << "hidden crafters cannot be angered";

  // A wall between them and the player hides the player from their look.
  c.GiveLocation(Z(70), false);
  Wall(Z(40), {20, 0, 1});
  EXPECT_EQ(FramesToAnger(c, 100), -1);
  EXPECT_TRUE(Shown(c));
}

TEST_F(CraftersTest, TenSecondsOfLookingAwayLowerTheAngerByOneAndNeedAsMuchMoreLooking) {
  CraftersScript& c = Crafters(Z(70));
  camera->transform().SetRotation(math::LookRotation({0, 0, -1}));
  Frames(500);
  EXPECT_NEAR(c.anger, -1, 1e-3f);
  camera->transform().SetRotation(math::LookRotation({0, 0, 1}));
  const int frames = FramesToAnger(c, 200);
  EXPECT_GE(frames, 99);
  EXPECT_LE(frames, 102) << "two seconds of looking from an anger of -1";
}

TEST_F(CraftersTest, TheRushGrowsSixtyUnitsASecondEverySecondAndIgnoresTheZones) {
  CraftersScript& c = Crafters(Z(90));
  c.angry = true;
  auto& agent = *c.GetComponent<NavMeshAgent>();
  player->transform().SetPosition(Z(-3));  // out of reach for a while
  Frames(1);
  const float start = agent.speed;
  for (int half = 1; half <= 3; ++half) {  // caught after about 1.7 s
    Frames(25);
    EXPECT_NEAR(agent.speed, start + 30.0f * static_cast<float>(half), 0.01f);
    EXPECT_NEAR(agent.destination().z, Z(-3).z, 0.5f) << "heads for the player";
  }
  c.GiveLocation(Z(100), true);
  EXPECT_NEAR(agent.destination().z, Z(-3).z, 0.5f) << "an order from a zone changes nothing";
  EXPECT_FLOAT_EQ(c.forceShowTime, 0);
}

TEST_F(CraftersTest, TheCatchPutsThePlayerFacingTheTeacherFortyFiveUnitsAwayAndDespawns) {
  Floor({5, 0, 100}, {20, 0, 60});
  ASSERT_TRUE(Bake());
  GameObject& teacher = Object("Varno", {0, 0, 40});
  auto& teacherAgent = teacher.AddComponent<NavMeshAgent>();
  CraftersScript& c = Crafters({0, 0, 30});
  c.varno = &teacher.transform();
  c.varnoAgent = &teacherAgent;
  gc->crafters = &c.gameObject();
  player->transform().SetPosition({0, 0.2f, 10});
  player->transform().SetRotation(math::LookRotation({0, 0, -1}));  // its script's heading too
  c.angry = true;
  for (int frame = 0; frame < 200 && c.gameObject().activeSelf(); ++frame)
    Frames(1);
  ASSERT_FALSE(c.gameObject().activeSelf()) << "gone for good after the catch";
  const Vec3 at = player->transform().position();
  EXPECT_NEAR(at.x, 5, 1e-4f);
  EXPECT_NEAR(at.z, 80, 1e-4f);
  EXPECT_NEAR(at.y, 0.2f, 1e-4f) << "keeps its height";
  const Vec3 teacherAt = teacher.transform().position();
  EXPECT_NEAR(teacherAt.x, 5, 0.01f);
  EXPECT_NEAR(teacherAt.z, 125, 0.01f);
  // Facing the teacher, and still so after the player's own physics steps.
  Frames(5);
  EXPECT_NEAR(player->transform().forward().z, 1, 1e-3f);
}

TEST_F(CraftersTest, AZoneSendsThemOnEnteringAndMakesThemFleeOnLeaving) {
  CraftersScript& c = Crafters(Z(60));
  GameObject& go = Object("Go", Z(100));
  GameObject& flee = Object("Flee", Z(20));
  GameObject& zone = Object("Zone", Z(40) + Vec3(0, 1, 0));
  auto& box = zone.AddComponent<BoxCollider>();
  box.SetTrigger(true);
  box.SetSize({10, 2, 10});
  auto& trigger = zone.AddComponent<CraftersTriggerScript>();
  trigger.goTarget = &go.transform();
  trigger.fleeTarget = &flee.transform();
  trigger.crafters = &c;
  Frames(2);
  const NavMeshAgent& agent = *c.GetComponent<NavMeshAgent>();
  player->transform().SetPosition(Z(40));
  Frames(2);
  EXPECT_NEAR(agent.destination().z, Z(100).z, 0.5f);
  EXPECT_FLOAT_EQ(c.forceShowTime, 0);
  player->transform().SetPosition(Z(0));
  Frames(2);
  EXPECT_NEAR(agent.destination().z, Z(20).z, 0.5f);
  EXPECT_GT(c.forceShowTime, 2.9f);
}

}  // namespace
}  // namespace sn::testing
