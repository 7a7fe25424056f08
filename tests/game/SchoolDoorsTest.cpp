// The doors in the School as shipped: the teacher's paths through open, shut, locked and gated
// doors on the School's own navigation mesh; a classroom door opened by "Action" that the
// teacher hears and that shuts three seconds later; the teacher opening a door by walking into
// it; the swinging doors stopping a player with one notebook and letting one with two through;
// an agent walking off from the shut west doors along a line where the mesh's polygons meet.

#include "game/control/DataBase.h"
#include "game/doors/DoorScript.h"
#include "game/doors/SwingingDoorScript.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "tests/game/SchoolFixture.h"

namespace sn::testing {
namespace {

// Classroom 5's door stands in the spine hall's east wall at x = 8, z = 96..98.
constexpr Vec3 kHallByClassroom5{5, 0, 97};
constexpr Vec3 kInClassroom5{15, 0, 97};
// The spine hall's swinging doors cross it at z = 50.
constexpr Vec3 kSouthOfSpineDoors{5, 0, 40};
constexpr Vec3 kNorthOfSpineDoors{5, 0, 60};

class SchoolDoorsTest : public SchoolFixture {
 protected:
  void SetUp() override {
    SchoolFixture::SetUp();
    if (HasFatalFailure()) return;
    classroom5 = DoorNear(kHallByClassroom5 + Vec3(3, 0, 0));
    spine = SwingingDoorNear({5, 0, 50});
    ASSERT_TRUE(classroom5 && spine);
    Frames(1);
  }
  template <class T>
  T* Nearest(Vec3 point) const {
    T* best = nullptr;
    for (T* door : engine.FindObjectsOfType<T>()) {
      if (!best || glm::distance(door->transform().position(), point) <
                       glm::distance(best->transform().position(), point)) {
        best = door;
      }
    }
    return best && glm::distance(best->transform().position(), point) < 1 ? best : nullptr;
  }
  DoorScript* DoorNear(Vec3 p) const { return Nearest<DoorScript>(p); }
  SwingingDoorScript* SwingingDoorNear(Vec3 p) const { return Nearest<SwingingDoorScript>(p); }

  /// The length of the teacher's complete path, or -1 when the mesh has none.
  float PathLength(Vec3 from, Vec3 to) {
    NavPath path;
    if (!nav->CalculatePath(from, to, path) || path.status != NavPathStatus::Complete) return -1;
    return path.length();
  }
  /// The player stands at `at` looking along `forward`, the camera rig following.
  void Stand(Vec3 at, Vec3 forward) {
    player->transform().SetPosition(at);
    player->playerRotation = math::LookRotation(forward);
    Frames(2);
  }
  bool Sounded(const SwingingDoorScript& door, const AssetRef<AudioClip>& clip) const {
    const auto clips = door.GetComponent<AudioSource>()->playingClips();
    return std::find(clips.begin(), clips.end(), clip.get()) != clips.end();
  }

  DoorScript* classroom5 = nullptr;
  SwingingDoorScript* spine = nullptr;
};

TEST_F(SchoolDoorsTest, TheTeachersPathsGoThroughOpenAndShutDoorsAndNotLockedOrGatedOnes) {
  // A shut classroom door: the teacher walks in (and opens it on contact).
  const float direct = PathLength(kHallByClassroom5, kInClassroom5);
  EXPECT_GT(direct, 9.9f);
  EXPECT_LT(direct, 11);
  // Locked while open, it still lets the teacher through until it shuts.
  classroom5->OpenDoor();
  classroom5->LockDoor(20);
  Frames(1);
  EXPECT_NEAR(PathLength(kHallByClassroom5, kInClassroom5), direct, 0.01f);
  Frames(160);
  ASSERT_FALSE(classroom5->bDoorOpen);
  EXPECT_EQ(PathLength(kHallByClassroom5, kInClassroom5), -1) << "locked and shut";
  classroom5->UnlockDoor();
  Frames(1);
  EXPECT_NEAR(PathLength(kHallByClassroom5, kInClassroom5), direct, 0.01f);

  // Before two notebooks every swinging door is shut to the teacher, so the south wing is cut
  // off from the rest of the school.
  EXPECT_EQ(PathLength(kSouthOfSpineDoors, kNorthOfSpineDoors), -1);
  gc->notebooks = 2;
  Frames(1);
  const float through = PathLength(kSouthOfSpineDoors, kNorthOfSpineDoors);
  EXPECT_GT(through, 19.9f);
  EXPECT_LT(through, 21);
  // The door lock on the spine's doors sends the teacher round by a side hall.
  spine->LockDoor(15);
  const float around = PathLength(kSouthOfSpineDoors, kNorthOfSpineDoors);
  EXPECT_GT(around, through + 40);
  Frames(14 * 50);
  EXPECT_NEAR(PathLength(kSouthOfSpineDoors, kNorthOfSpineDoors), around, 0.01f);
  Frames(60);  // 15.2 s: the lock is over
  EXPECT_NEAR(PathLength(kSouthOfSpineDoors, kNorthOfSpineDoors), through, 0.01f);
}

TEST_F(SchoolDoorsTest, ADoorOpenedByActionIsHeardByTheTeacherAndShutsThreeSecondsLater) {
  gc->ActivateSpoopMode();
  NavMeshAgent* agent = varno->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent);
  const Vec3 teacherAt{-25, 0, 57};  // in the middle hall, out of sight of the spine hall
  ASSERT_TRUE(agent->Warp(teacherAt));
  varno->Wander();
  Stand(kHallByClassroom5, {1, 0, 0});
  ASSERT_FALSE(classroom5->bDoorOpen);

  Tap("Action");
  ASSERT_TRUE(classroom5->bDoorOpen);
  EXPECT_FALSE(classroom5->barrier->enabled());
  EXPECT_EQ(varno->currentPriority, 1);
  const Vec3 door = classroom5->transform().position();
  EXPECT_LT(glm::distance(agent->destination(), door), 0.5f);

  Frames(145);  // 2.9 s after the press
  EXPECT_TRUE(classroom5->bDoorOpen);
  Frames(10);
  EXPECT_FALSE(classroom5->bDoorOpen);
  EXPECT_TRUE(classroom5->barrier->enabled());
  // Its two steps so far (one every three seconds, each some six units) carry the teacher
  // towards the door.
  const float walk = PathLength(teacherAt, door);
  Frames(250);
  EXPECT_LT(glm::distance(agent->destination(), door), 0.5f);
  EXPECT_LT(PathLength(varno->transform().position(), door), walk - 6);

  // Through the shut door the player walks into the barrier, not the room.
  InputManager::Instance(engine).SetAxis("Vertical", 1);
  Frames(100);
  InputManager::Instance(engine).SetAxis("Vertical", 0);
  EXPECT_LT(player->transform().position().x, 8);
}

TEST_F(SchoolDoorsTest, TheTeacherWalkingIntoAShutDoorOpensItWithoutANoise) {
  gc->ActivateSpoopMode();
  NavMeshAgent* agent = varno->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent);
  Stand({-25, 0, 57}, {0, 0, 1});  // in the middle hall, out of the teacher's sight
  ASSERT_TRUE(agent->Warp(kHallByClassroom5));
  varno->Hear(kInClassroom5, 3);  // something calls it into the room
  bool opened = false;
  for (int i = 0; i < 8 * 50 && !opened; ++i) {
    Frames(1);
    opened = classroom5->bDoorOpen;
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(varno->currentPriority, 3) << "its own door is no noise to it";
  Frames(6 * 50);
  EXPECT_GT(varno->transform().position().x, 9) << "it walked through into the room";
}

TEST_F(SchoolDoorsTest, TheSwingingDoorsStopAPlayerWithOneNotebookAndLetOneWithTwoThrough) {
  gc->notebooks = 1;
  Stand(kSouthOfSpineDoors + Vec3(0, 0, 6), {0, 0, 1});
  InputManager::Instance(engine).SetAxis("Vertical", 1);
  Frames(100);
  EXPECT_LT(player->transform().position().z, 50) << "the barrier holds";
  EXPECT_TRUE(Sounded(*spine, spine->varnoDoor)) << "the voice line plays";
  EXPECT_TRUE(spine->bDoorLocked);

  gc->notebooks = 2;
  Frames(100);
  EXPECT_GT(player->transform().position().z, 52) << "through the doors";
  InputManager::Instance(engine).SetAxis("Vertical", 0);
  EXPECT_FALSE(spine->bDoorLocked);
}

TEST_F(SchoolDoorsTest, AnAgentTurnedBackAtTheShutWestDoorsWalksDownTheHall) {
  // Just south of the west hall's doors the mesh's polygons meet at a vertex on a tile border
  // (x = -48.25); an agent heading south along that line passes right through it.
  const SwingingDoorScript* west = SwingingDoorNear({-47, 0, 50});
  ASSERT_TRUE(west && west->bDoorLocked) << "the doors are gated";
  NavMeshAgent& agent = Object("Walker", {-47, 0, 40}).AddComponent<NavMeshAgent>();
  agent.speed = 9;
  const Vec3 southHall{-30, 0, -17};
  for (const float x : {-49.0f, -48.25f, -47.0f, -45.0f}) {
    ASSERT_TRUE(agent.Warp({x, 0, 48}));
    ASSERT_TRUE(agent.SetDestination(southHall));
    Frames(10 * 50);
    const Vec3 at = agent.transform().position();
    EXPECT_LT(glm::distance(Vec2(at.x, at.z), Vec2(southHall.x, southHall.z)), 0.1f)
        << "from x = " << x << " it stands at " << at.x << ", " << at.z;
  }
}

}  // namespace
}  // namespace sn::testing
