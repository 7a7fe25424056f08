// The teacher's line of sight in the School scene as shipped: whom it sees down the halls,
// what hides the player (walls, shut doors) and what must not (trigger volumes, notebooks, open
// doors),
// and a chase that sight alone ends in a catch.

#include "game/control/DataBase.h"
#include "game/doors/DoorScript.h"
#include "game/player/PlayerScript.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "tests/game/SchoolFixture.h"

namespace sn::testing {
namespace {

class SchoolSightTest : public SchoolFixture {
 protected:
  /// Chase mode with the teacher standing at `teacher` and the player at `playerAt`.
  void StartChase(Vec3 teacher, Vec3 playerAt) {
    varno->transform().SetPosition(teacher);
    player->transform().SetPosition(playerAt);
    gc->ActivateSpoopMode();
    agent = varno->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent);
    Frames(1);
  }
  /// Puts both again, as if chase mode had just begun there: the teacher wanders, and its
  /// first step is a whole pause away.
  void Place(Vec3 teacher, Vec3 playerAt) {
    ASSERT_TRUE(agent->Warp(teacher));
    player->transform().SetPosition(playerAt);
    varno->Wander();
    varno->timeToMove = varno->baseTime;
    varno->moveFrames = 0;
  }
  bool DestinationIsPlayer() const {
    const Vec3 d = agent->destination(), p = player->transform().position();
    return agent->hasPath() && glm::length(Vec2(d.x - p.x, d.z - p.z)) < 0.25f;
  }
  /// Runs up to `seconds`; true on the first frame the teacher heads for the player.
  bool HeadsForPlayerWithin(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      Frames(1);
      if (DestinationIsPlayer()) return true;
    }
    return false;
  }

  NavMeshAgent* agent = nullptr;
};

TEST_F(SchoolSightTest, TheTeacherSeesWhatAPlayerWouldAndWallsAndShutDoorsHide) {
  struct Case {
    const char* what;
    Vec3 teacher, player;
    bool seen;
    int notebooks = 0;       // two open the swinging doors for good
    bool openDoors = false;  // every classroom and office door opened just before
  };
  const Case cases[] = {
      {"5 units down the spine hall", {5, 0, 30}, {5, 0, 35}, true},
      {"10 units down the spine hall", {5, 0, 30}, {5, 0, 40}, true},
      {"15 units down the spine hall", {5, 0, 30}, {5, 0, 45}, true},
      {"45 units down the spine hall", {5, 0, 80}, {5, 0, 125}, true},
      {"60 units along the middle hall", {-25, 0, 57}, {35, 0, 57}, true},
      {"behind the swinging doors with one notebook", {5, 0, 44}, {5, 0, 56}, false, 1},
      {"through the swinging doors with two", {5, 0, 44}, {5, 0, 56}, true, 2},
      {"behind a shut classroom door", {5, 0, 97}, {14, 0, 97}, false, 2},
      {"through an open classroom doorway", {5, 0, 97}, {14, 0, 97}, true, 2, true},
      {"past a notebook", {19, 0, 93}, {19, 0, 103}, true, 2},
      {"inside the principal's office volume", {6, 0, -8}, {-1, 0, -8}, true, 2, true},
      {"inside a near-exit volume", {5, 0, -10}, {5, 0, -22}, true, 2},
      {"behind a classroom's wall", {5, 0, 92}, {12, 0, 92}, false, 2},
      {"around the corner into the middle hall", {5, 0, 70}, {20, 0, 57}, false, 2},
      {"behind a lowered entrance wall", {5, 0, -18}, {5, 0, -28}, false, 2},
  };
  StartChase(cases[0].teacher, cases[0].player);
  for (const Case& c : cases) {
    gc->notebooks = c.notebooks;
    if (c.openDoors) {
      for (DoorScript* door : engine.FindObjectsOfType<DoorScript>())
        door->OpenDoor();
    }
    Frames(1);  // the doors' barriers follow
    Place(c.teacher, c.player);
    EXPECT_EQ(HeadsForPlayerWithin(1), c.seen) << c.what;
    EXPECT_LT(glm::distance(varno->transform().position(), c.teacher), 0.3f)
        << c.what << ": the teacher stood still while it looked";
  }
}

TEST_F(SchoolSightTest, NoTriggerHidesThePlayerAndEverySolidColliderBlocksSight) {
  const LayerMask sight = varno->mask;
  ASSERT_FALSE(sight.Contains(LayerMask::kIgnoreRaycast));
  int triggers = 0, solids = 0;
  for (Collider* c : engine.FindObjectsOfType<Collider>(true)) {
    const GameObject& o = c->gameObject();
    const std::string path = o.transform().Path();
    if (o.CompareTag("Player")) {
      EXPECT_TRUE(sight.Contains(c->layer())) << path << ": the player must be seen";
    } else if (c->isTrigger()) {
      ++triggers;
      EXPECT_FALSE(sight.Contains(c->layer())) << path << ": a trigger would hide the player";
    } else {
      ++solids;
      EXPECT_TRUE(sight.Contains(c->layer())) << path << ": a solid collider must block sight";
    }
  }
  EXPECT_GT(triggers, 20) << "notebooks, doors, area and entrance volumes, the characters";
  EXPECT_GT(solids, 100) << "walls, floors, furniture, props";
  // The look ray (the engine's default filter) still meets the notebooks and the doors.
  for (const char* name : {"Notebook", "Door", "SwingingDoor"}) {
    GameObject* o = engine.Find(name);
    ASSERT_TRUE(o) << name;
    EXPECT_TRUE(LayerMask::DefaultRaycastLayers().Contains(o->layer())) << name;
  }
}

TEST_F(SchoolSightTest, APlayerStandingInPlainSightIsHuntedDownByTheTeacher) {
  // No wander location lies near the player: only sight can bring the teacher here.
  const Vec3 at(5, 0, 80);
  StartChase({5, 0, 110}, at);
  bool headedForPlayer = false;
  for (int i = 0; i < 40 * 50 && !player->gameOver; ++i) {
    Frames(1);
    headedForPlayer = headedForPlayer || DestinationIsPlayer();
  }
  ASSERT_TRUE(player->gameOver) << "not caught; the teacher stands at "
                                << varno->transform().position().z;
  EXPECT_TRUE(headedForPlayer) << "caught without ever heading for the player";
  EXPECT_TRUE(DestinationIsPlayer()) << "the catch came on the way to the player";
  EXPECT_LT(glm::distance(player->transform().position(), at), 0.1f);
}

}  // namespace
}  // namespace sn::testing
