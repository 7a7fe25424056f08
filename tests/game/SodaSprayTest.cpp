// The soda spray's cloud and the push it and the sweeper give characters: the cloud's flight
// and life, the push's start, tail and end, the sweeper's drift, and the soda used on the
// teacher in the School.

#include <cmath>

#include "game/characters/RovivEffectScript.h"
#include "game/characters/RovivSparyScript.h"
#include "game/control/DataBase.h"
#include "game/player/PlayerScript.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ObjectTemplate.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

constexpr float kCloudSpeed = 18;  // the template's speed

bool Near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  return math::Distance(a, b) < tolerance;
}

class SodaSprayTest : public ChaseFixture {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    Floor({0, 0, 0}, {120, 0, 120});
    ASSERT_TRUE(Bake());
  }
  /// A cloud from the game's template at `position`, flying along `forward`.
  GameObject* Cloud(Vec3 position, Vec3 forward) {
    std::string error;
    auto tmpl = engine.assets().Load<ObjectTemplate>("templates/RovivSpray.json", error);
    EXPECT_TRUE(tmpl) << error;
    if (!tmpl) return nullptr;
    return engine.Instantiate(*tmpl, position, math::LookRotation(forward));
  }
  /// A character that can be pushed: an agent, a trigger capsule and the push receiver, facing
  /// `forward`.
  RovivEffectScript& Pushable(Vec3 position, Vec3 forward = {0, 0, 1}) {
    GameObject& o = Object("Pupil", position);
    o.transform().SetRotation(math::LookRotation(forward));
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.speed = 0;
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetTrigger(true);
    capsule.SetRadius(0.6f);
    capsule.SetHeight(2.6f);
    capsule.SetCenter({0, 1.3f, 0});
    return o.AddComponent<RovivEffectScript>();
  }
};

TEST_F(SodaSprayTest, CloudFliesStraightThroughAWallAtItsSpeedAndIsGoneAfterThirtySeconds) {
  Wall({6, 0, 0}, {1, 0, 20});
  const Ref<GameObject> cloud = Cloud({0, 1.5f, 0}, {1, 0, 0});
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->tag(), "ROVIV");
  auto* spray = cloud->GetComponent<RovivSparyScript>();
  ASSERT_TRUE(spray && spray->rb);
  EXPECT_TRUE(cloud->GetComponent<SphereCollider>()->isTrigger());
  const auto* hiss = cloud->GetComponent<AudioSource>();
  ASSERT_TRUE(hiss && hiss->clip);
  EXPECT_TRUE(hiss->isPlaying()) << "the spray hisses as it comes out";
  EXPECT_FLOAT_EQ(spray->lifeSpan, RovivSparyScript::kLifeSpan);
  EXPECT_TRUE(Near(spray->rb->velocity(), {kCloudSpeed, 0, 0})) << "flying from the start";

  for (int frame = 1; frame <= 50; ++frame) {
    Frames(1);
    ASSERT_TRUE(Near(spray->rb->velocity(), {kCloudSpeed, 0, 0})) << "frame " << frame;
  }
  const Vec3 at = cloud->transform().position();
  EXPECT_NEAR(at.x, kCloudSpeed, 0.5f) << "not stopped or turned back by the wall";
  EXPECT_NEAR(at.z, 0, 1e-3f);
  EXPECT_NEAR(at.y, 1.5f, 1e-3f) << "no gravity";

  Frames(50 * 29 - 5);  // 29.9 s in all
  EXPECT_TRUE(cloud);
  Frames(10);
  EXPECT_FALSE(cloud) << "removed once its 30 seconds are over";
}

TEST_F(SodaSprayTest, CloudCarriesACharacterAtItsVelocityAndThePushEndsWhenTheyPart) {
  RovivEffectScript& pupil = Pushable({0, 0, 4});
  const Ref<GameObject> cloud = Cloud({0, 1.5f, 0}, {0, 0, 1});
  ASSERT_TRUE(cloud);
  for (int frame = 0; frame < 50 && !pupil.inRoviv; ++frame)
    Frames(1);
  ASSERT_TRUE(pupil.inRoviv);
  EXPECT_TRUE(Near(pupil.otherVelocity, {0, 0, kCloudSpeed}));
  // Set to one second by the step's contact, then one frame counted off.
  EXPECT_NEAR(pupil.failSave, RovivEffectScript::kFailSave - Time::kFixedDeltaTime, 1e-5f);
  const float before = pupil.transform().position().z;
  Frames(25);
  EXPECT_NEAR(pupil.transform().position().z - before, kCloudSpeed * 0.5f, 0.5f)
      << "carried along with the cloud";

  // The floor ends at z = 60: the character stops at the edge, the cloud flies on, and the push
  // ends in the step they part, with most of its one-second tail unused.
  float tailLeft = -1;
  for (int frame = 0; frame < 200 && tailLeft < 0; ++frame) {
    Frames(1);
    if (!pupil.inRoviv) tailLeft = pupil.failSave;
  }
  ASSERT_GE(tailLeft, 0) << "the push never ended";
  EXPECT_GT(tailLeft, 0.9f);
  EXPECT_GT(pupil.transform().position().z, 58);
  const Vec3 stopped = pupil.transform().position();
  Frames(60);
  EXPECT_TRUE(Near(pupil.transform().position(), stopped)) << "no tail after parting";
}

TEST_F(SodaSprayTest, APushOutlastsTheLastContactByOneSecondAndAnyLeavingColliderEndsIt) {
  // Frames without contact (none here) carry on with the stored velocity until failSave has
  // run out: at four frames a second that is five more frames of push.
  RovivEffectScript& pupil = Pushable({0, 0, 0});
  Frames(1);
  pupil.Push({4, 0, 0});
  for (int frame = 1; frame <= 6; ++frame) {
    const float x = pupil.transform().position().x;
    engine.RunFrame(0.25f);
    const float moved = pupil.transform().position().x - x;
    EXPECT_NEAR(moved, frame <= 5 ? 1.0f : 0.0f, 1e-3f) << "frame " << frame;
  }
  EXPECT_FALSE(pupil.inRoviv);

  // A player's volume overlapping the character pushes nothing; its leaving ends a push at once.
  GameObject& player = Player({0, 0, 20});
  RovivEffectScript& other = Pushable({0, 0, 20});
  Frames(5);
  EXPECT_FALSE(other.inRoviv) << "only the cloud and the sweeper push";
  other.Push({0, 0, 1});
  player.transform().SetPosition({20, 0, 20});
  Frames(2);
  EXPECT_FALSE(other.inRoviv);
  EXPECT_GT(other.failSave, 0.9f);
}

TEST_F(SodaSprayTest, ASweptCharacterDriftsAlongItsOwnHeadingBesideTheSweeper) {
  struct Case {
    float ownSpeed;
    Vec3 expected;  // the sweeper walks along +x at 5; the character faces +z
  };
  for (const Case c : {Case{10, {5, 0, 1}}, Case{0, {5, 0, 0}}}) {
    const float z = c.ownSpeed * 3;  // apart from the other case's character
    GameObject& sweeper = Object("Vodoz Erori", {-8, 0, z});
    auto& walk = sweeper.AddComponent<NavMeshAgent>();
    walk.speed = 5;
    walk.acceleration = 1000;
    sweeper.AddComponent<Rigidbody>().isKinematic = true;
    auto& box = sweeper.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2, 3, 2});
    box.SetCenter({0, 1.5f, 0});
    RovivEffectScript& pupil = Pushable({0, 0, z});
    Frames(1);
    pupil.agent->speed = c.ownSpeed;
    ASSERT_TRUE(walk.SetDestination({40, 0, z}));
    for (int frame = 0; frame < 100 && !pupil.inRoviv; ++frame)
      Frames(1);
    ASSERT_TRUE(pupil.inRoviv) << "own speed " << c.ownSpeed;
    EXPECT_TRUE(Near(pupil.otherVelocity, c.expected, 1e-2f))
        << "own speed " << c.ownSpeed << ": " << pupil.otherVelocity.x << ", "
        << pupil.otherVelocity.z;
    walk.ResetPath();
  }
}

// A character inside the sweeper's volume when a cloud arrives: the cloud's push wins in every
// step both overlap it, whichever of the two joined the physics world first.
TEST_F(SodaSprayTest, TheCloudsPushWinsOverTheSweepersWhenBothOverlapACharacter) {
  for (const bool cloudFirst : {true, false}) {
    const float x = cloudFirst ? -30.0f : 30.0f;  // apart from the other case's objects
    Ref<GameObject> cloud;
    if (cloudFirst) cloud = Cloud({x, 1.5f, -12}, {0, 0, 1});
    GameObject& sweeper = Object("Vodoz Erori", {x, 0, 0});
    auto& walk = sweeper.AddComponent<NavMeshAgent>();
    walk.speed = 2;
    walk.acceleration = 1000;
    sweeper.AddComponent<Rigidbody>().isKinematic = true;
    auto& box = sweeper.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({20, 3, 30});
    box.SetCenter({0, 1.5f, 0});
    RovivEffectScript& pupil = Pushable({x, 0, -8});
    if (!cloudFirst) cloud = Cloud({x, 1.5f, -12}, {0, 0, 1});
    ASSERT_TRUE(cloud);
    Frames(1);
    ASSERT_TRUE(walk.SetDestination({x + 5, 0, 0}));
    // From the first step the cloud pushes on, the sweeper never takes the character back
    // while both still overlap it.
    bool cloudPushing = false;
    int both = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      const Vec3 at = pupil.transform().position();
      const bool inCloud =
          math::Distance(at + Vec3(0, 1.5f, 0), cloud->transform().position()) < 2.5f;
      const bool inSweeper = std::abs(at.z) < 14 && std::abs(at.x - x) < 9;
      cloudPushing = cloudPushing || Near(pupil.otherVelocity, {0, 0, kCloudSpeed}, 1e-2f);
      if (!cloudPushing || !pupil.inRoviv || !inCloud || !inSweeper) continue;
      ++both;
      EXPECT_TRUE(Near(pupil.otherVelocity, {0, 0, kCloudSpeed}, 1e-2f))
          << (cloudFirst ? "cloud first" : "sweeper first") << ", frame " << frame << ": "
          << pupil.otherVelocity.x << ", " << pupil.otherVelocity.z;
    }
    EXPECT_GT(both, 10) << (cloudFirst ? "cloud first" : "sweeper first");
    walk.ResetPath();
  }
}

// The soda used in the School's spine hall with the teacher ahead: the cloud carries the teacher
// up the hall, away from the player, until the hall ends; then the teacher walks on its own.
class SchoolSodaTest : public ChaseFixture {
 protected:
  void SetUp() override { LoadSchool(); }
};

TEST_F(SchoolSodaTest, TheSodaPushesTheTeacherUpTheHallAwayFromThePlayer) {
  DataBase* db = DataBase::instance.get();
  ASSERT_TRUE(db && db->gameController && db->player && db->varno);
  GameControllerScript& gc = *db->gameController;
  gc.debugMode = true;  // a touch on the way in must not end the run
  Frames(1);
  gc.ActivateSpoopMode();
  Frames(2);
  auto* push = db->varno->GetComponent<RovivEffectScript>();
  ASSERT_TRUE(push && push->agent) << "the teacher can be pushed";

  // The player in the spine hall facing north, the teacher eight units ahead.
  const Vec3 start{5, 0, 66};
  db->player->transform().SetPosition(start);
  db->player->playerRotation = math::LookRotation({0, 0, 1});
  ASSERT_TRUE(push->agent->Warp({5, 0, 74}));
  Frames(3);
  gc.CollectItem(4);
  ASSERT_EQ(gc.item[static_cast<size_t>(gc.itemSelected)], 4);
  Tap("Use");
  EXPECT_EQ(gc.item[static_cast<size_t>(gc.itemSelected)], 0) << "the soda is used up";
  const Ref<GameObject> cloud = engine.FindWithTag("ROVIV");
  ASSERT_TRUE(cloud) << "the spray cloud is out";

  int pushedFrames = 0;
  float tailLeft = -1;
  for (int frame = 0; frame < 50 * 10 && tailLeft < 0; ++frame) {
    Frames(1);
    if (push->inRoviv) {
      ++pushedFrames;
    } else if (pushedFrames > 0) {
      tailLeft = push->failSave;
    }
  }
  ASSERT_GT(pushedFrames, 0) << "the cloud never reached the teacher";
  ASSERT_GE(tailLeft, 0) << "the push never ended";
  const Vec3 end = db->varno->transform().position();
  EXPECT_GT(end.z, 130) << "carried to the hall's north end";
  EXPECT_NEAR(end.x, 5, 3) << "still in the spine hall";
  EXPECT_GT(tailLeft, 0.5f) << "ended as the cloud left the teacher's volume";
  ASSERT_TRUE(cloud);
  EXPECT_GT(cloud->transform().position().z, end.z + 1.8f) << "the cloud flew on";

  // Free again: the teacher's own steps take it somewhere within a few seconds.
  Frames(50 * 5);
  EXPECT_GT(math::Distance(db->varno->transform().position(), end), 2);
  EXPECT_FALSE(push->inRoviv);
}

}  // namespace
}  // namespace sn::testing
