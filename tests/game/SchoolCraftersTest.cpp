// The crafters in the School as shipped: out with chase mode, steered by their zones, and after
// the seventh notebook angered by the player's look, rushing and putting the player in front of
// the teacher.

#include "game/characters/CraftersScript.h"
#include "game/characters/CraftersTriggerScript.h"
#include "game/control/DataBase.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/SchoolFixture.h"

namespace sn::testing {
namespace {

// Each test starts from a loaded School with the crafters found but still inactive. ChaseMode
// wakes them, PutPlayer sets the player in a zone or a hall, and RunUntil steps frames until the
// crafters' state shows the expected change. The tests read a zone's two targets and compare them
// with the destination of the crafters' agent, so they check the link from trigger to movement as
// well as the movement itself.
class SchoolCraftersTest : public SchoolFixture {
 protected:
  void SetUp() override {
    SchoolFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the search would go on in a School that failed to load.
    if (HasFatalFailure()) return;
    // The crafters are inactive until chase mode, so the search has to include inactive objects.
    crafters = engine.FindObjectOfType<CraftersScript>(true);
    ASSERT_TRUE(crafters);
    agent = crafters->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent);
  }
  /// Chase mode, with the teacher's touch harmless so that a test is not cut short.
  void ChaseMode() {
    gc->debugMode = true;
    Frames(1);
    gc->ActivateSpoopMode();
    Frames(2);
  }
  // Takes the last part of the object's name: "Middle Hall West" finds "Crafters Zone Middle Hall
  // West".
  CraftersTriggerScript& Zone(const std::string& name) {
    GameObject* zone = engine.Find("Areas/Crafters Zones/Crafters Zone " + name);
    EXPECT_TRUE(zone) << name;
    return *zone->GetComponent<CraftersTriggerScript>();
  }
  // Runs no frame itself, so callers step frames before they read what the move caused.
  void PutPlayer(Vec3 at, Vec3 facing) {
    player->transform().SetPosition(at);
    player->playerRotation = math::LookRotation(facing);
  }
  // Reads the sprite's own switch, not the crafters' object: they can be active and walking while
  // not drawn.
  bool Shown() const { return crafters->sprite->activeSelf(); }
  /// Frames until `done`, at most `seconds`; true when it came.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    // Fifty frames make a second of game time, so a limit of 20 gives 1000 frames. The condition
    // is tested before each frame and once after the last.
    for (int frame = 0; frame < static_cast<int>(seconds * 50); ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  CraftersScript* crafters = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(SchoolCraftersTest, OutOnlyInChaseModeAndEveryZoneSendsThemFarDownAHall) {
  EXPECT_FALSE(crafters->gameObject().activeSelf());
  EXPECT_EQ(gc->crafters.get(), &crafters->gameObject());
  EXPECT_TRUE(crafters->player && crafters->varno && crafters->varnoAgent && crafters->gc &&
              crafters->craftersRenderer && crafters->spriteImage && crafters->angrySprite &&
              crafters->aud_Intro && crafters->aud_Loop);
  const auto zones = engine.FindObjectsOfType<CraftersTriggerScript>();
  EXPECT_GE(zones.size(), 6u);
  for (const CraftersTriggerScript* zone : zones) {
    const std::string name = zone->gameObject().name();
    ASSERT_TRUE(zone->goTarget && zone->fleeTarget) << name;
    EXPECT_EQ(zone->crafters.get(), crafters) << name;
    // Drawn where they are sent: 60 units or more from every corner of the zone.
    Vec3 lo, hi;
    zone->GetComponent<BoxCollider>()->GetWorldBounds(lo, hi);
    // lo and hi are opposite corners of the box; the other two mix their x and z.
    for (const Vec3 corner : {lo, hi, Vec3(lo.x, 0, hi.z), Vec3(hi.x, 0, lo.z)}) {
      EXPECT_GE(FlatDistance(corner, zone->goTarget->position()), CraftersScript::kFarFromPlayer)
          << name;
    }
  }
  ChaseMode();
  EXPECT_TRUE(crafters->gameObject().activeInHierarchy());
}

TEST_F(SchoolCraftersTest, TheyFollowAZoneShowFarOffAndFleeWhenThePlayerLeaves) {
  ChaseMode();
  CraftersTriggerScript& zone = Zone("Middle Hall West");
  const Vec3 go = zone.goTarget->position();
  const Vec3 flee = zone.fleeTarget->position();
  // The factor (1, 0, 1) keeps the zone's x and z and sets the height to 0.
  PutPlayer(zone.transform().position() * Vec3(1, 0, 1), {1, 0, 0});
  Frames(3);
  EXPECT_LT(FlatDistance(agent->destination(), go), 0.5f);
  EXPECT_FALSE(Shown()) << "on their way, far from where they are going";
  ASSERT_TRUE(RunUntil([&] { return FlatDistance(crafters->transform().position(), go) < 1; }, 20));
  EXPECT_TRUE(Shown()) << "at the far end of the hall";

  // The player steps out into the spine hall: they flee, drawn for three seconds.
  PutPlayer({5, 0, 66}, {0, 0, 1});
  Frames(3);
  EXPECT_LT(FlatDistance(agent->destination(), flee), 0.5f);
  EXPECT_TRUE(Shown());
  // The limit of 4 seconds leaves one to spare over the three they stay drawn.
  ASSERT_TRUE(RunUntil([&] { return crafters->forceShowTime <= 0; }, 4));
  EXPECT_FALSE(Shown()) << "the flee time is over and they are not yet there";
  // Confirms that they are still on the way; near their destination they could be drawn again, and
  // the check above would prove nothing.
  EXPECT_GT(FlatDistance(crafters->transform().position(), flee), CraftersScript::kNearDestination);
}

TEST_F(SchoolCraftersTest, AfterTheSeventhNotebookALookAngersThemAndTheirCatchFacesTheTeacher) {
  ChaseMode();
  for (int k = 0; k < 7; ++k)
    gc->CollectNotebook();
  ASSERT_TRUE(gc->finaleMode);
  CraftersTriggerScript& zone = Zone("Middle Hall West");
  PutPlayer(zone.transform().position() * Vec3(1, 0, 1), {1, 0, 0});
  ASSERT_TRUE(RunUntil([&] { return crafters->angry; }, 20)) << "never angered by the look";
  EXPECT_TRUE(LogHas("The crafters are angry"));
  // Read as soon as the anger is seen, as the base for the comparison after the catch.
  const float rushFrom = agent->speed;
  // The crafters switch themselves off at the catch, so their inactive object is the sign of it.
  ASSERT_TRUE(RunUntil([&] { return !crafters->gameObject().activeSelf(); }, 10))
      << "never caught the player";
  EXPECT_GT(agent->speed, rushFrom) << "their speed grew during the rush";
  Frames(3);
  const Vec3 at = player->transform().position();
  const Vec3 teacher = varno->transform().position();
  EXPECT_LT(FlatDistance(at, {5, 0, 80}), 0.1f);
  EXPECT_LT(FlatDistance(teacher, {5, 0, 125}), 0.1f);
  // Both stand at x = 5, the player at z = 80 and the teacher at z = 125, so facing the teacher
  // means looking along +z, where a unit vector has z = 1.
  EXPECT_NEAR(player->transform().forward().z, 1, 1e-3f) << "facing the teacher";
  EXPECT_NEAR(Camera::Main(engine)->transform().forward().z, 1, 1e-3f);
  EXPECT_FALSE(crafters->gameObject().activeSelf()) << "gone for the rest of the run";
}

}  // namespace
}  // namespace sn::testing
