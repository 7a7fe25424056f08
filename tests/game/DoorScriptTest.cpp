// The classroom door: opening by "Action" (reach, aim, lock, paused time), the noise the teacher
// hears, closing three seconds after the last opening whatever the lock, characters opening it
// silently, and the lock's countdown.

#include "tests/game/DoorFixture.h"

namespace sn::testing {
namespace {

class DoorScriptTest : public DoorFixture {
 protected:
  void SetUp() override {
    door = &ClassroomDoor();
    ASSERT_TRUE(Bake());
    Frames(1);  // every Start
    varno->Wander();
  }
  /// "Action" goes down in the next frame (the registry applies writes after a frame).
  void PressAction() { Tap("Action"); }
  bool Shut() const {
    return !door->bDoorOpen && door->barrier->enabled() && door->invisibleBarrier->enabled() &&
           LookOf(door->inside) != openLook.get();
  }
  bool Open() const {
    return door->bDoorOpen && !door->barrier->enabled() && !door->invisibleBarrier->enabled() &&
           LookOf(door->inside) == openLook.get() && LookOf(door->outside) == openLook.get();
  }

  DoorScript* door = nullptr;
};

TEST_F(DoorScriptTest, ActionOpensTheDoorAlertsTheTeacherAndItClosesThreeSecondsLater) {
  PressAction();
  EXPECT_TRUE(Open());
  EXPECT_EQ(Sounds(*door), std::vector<const AudioClip*>{openClip.get()});
  EXPECT_TRUE(TeacherHeadsForDoor());

  Frames(140);  // 2.8 s after the press
  EXPECT_TRUE(Open());
  Frames(15);
  EXPECT_TRUE(Shut());
  EXPECT_EQ(LookOf(door->outside), closedLook.get());
  const auto sounds = Sounds(*door);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), closeClip.get()), sounds.end());
}

TEST_F(DoorScriptTest, ActionAtAnOpenDoorRestartsTheTimerAndAlertsAgainWithoutASound) {
  PressAction();
  Frames(100);  // 2 s: the opening sound is over
  ASSERT_TRUE(Sounds(*door).empty());
  varno->Wander();  // forgets the noise
  PressAction();
  EXPECT_TRUE(Sounds(*door).empty());
  EXPECT_TRUE(TeacherHeadsForDoor());
  Frames(140);  // 4.8 s after the first press, 2.8 s after the second
  EXPECT_TRUE(Open());
}

TEST_F(DoorScriptTest, ActionDoesNothingWhenTheDoorCannotBeOpenedFromHere) {
  struct Case {
    const char* what;
    Vec3 player;
    Vec3 look;
    bool locked;
    float timeScale;
  };
  const Case cases[] = {
      {"exactly at the reach", {0, 0, -8}, {0, 0, 1}, false, 1},
      {"beyond the reach", {0, 0, -9}, {0, 0, 1}, false, 1},
      {"looking away", {0, 0, -4}, {1, 0, 0}, false, 1},
      {"a locked door", {0, 0, -4}, {0, 0, 1}, true, 1},
      {"time stands still", {0, 0, -4}, {0, 0, 1}, false, 0},
  };
  for (const Case& c : cases) {
    playerObject->transform().SetPosition(c.player);
    camera->transform().SetPosition(c.player + Vec3(0, 2, 0));
    camera->transform().SetRotation(math::LookRotation(c.look));
    if (c.locked) door->LockDoor(30);
    const float lockLeft = door->lockTime;
    engine.time().SetTimeScale(c.timeScale);
    PressAction();
    EXPECT_TRUE(Shut()) << c.what;
    EXPECT_TRUE(Sounds(*door).empty()) << c.what;
    EXPECT_EQ(varno->currentPriority, 0) << c.what;
    if (c.timeScale == 0) {
      EXPECT_EQ(door->lockTime, lockLeft) << c.what << ": no timer runs";
    }
    engine.time().SetTimeScale(1);
    door->UnlockDoor();
  }
}

TEST_F(DoorScriptTest, ACharacterOpensTheDoorSilentlyAndKeepsItOpenWhileItStands) {
  Collider& teacher = Visitor("NPC");
  door->OnTriggerEnter(teacher);
  EXPECT_TRUE(Open());
  EXPECT_EQ(Sounds(*door), std::vector<const AudioClip*>{openClip.get()});
  EXPECT_EQ(varno->currentPriority, 0) << "a character makes no noise the teacher hears";
  for (int i = 0; i < 250; ++i) {  // 5 s of standing in the doorway
    Frames(1);
    door->OnTriggerStay(teacher);
  }
  EXPECT_TRUE(Open());
  Frames(155);
  EXPECT_TRUE(Shut());

  // The player and untagged things do not open it; nothing opens a locked door.
  door->OnTriggerEnter(Visitor("Player"));
  door->OnTriggerStay(Visitor("Untagged"));
  door->LockDoor(5);
  door->OnTriggerEnter(teacher);
  door->OnTriggerStay(teacher);
  EXPECT_TRUE(Shut());
}

TEST_F(DoorScriptTest, TheLockEndsOnTheFirstFrameThatFindsItsTimeAtOrBelowZero) {
  door->LockDoor(0.25f);
  Frames(1, 0.125f);
  EXPECT_TRUE(door->bDoorLocked);
  Frames(1, 0.125f);  // lockTime reaches 0 in this frame's countdown
  EXPECT_EQ(door->lockTime, 0);
  EXPECT_TRUE(door->bDoorLocked);
  Frames(1, 0.125f);
  EXPECT_FALSE(door->bDoorLocked);
}

TEST_F(DoorScriptTest, ADoorLockedWhileOpenClosesOnTimeAndStaysShutAndBlockedForTheLock) {
  door->OpenDoor();
  door->LockDoor(10);
  Frames(1);
  EXPECT_FALSE(door->obstacle->activeSelf()) << "open: characters still pass";
  Frames(150);
  EXPECT_TRUE(Shut()) << "closing ignores the lock";
  EXPECT_TRUE(door->bDoorLocked);
  EXPECT_TRUE(door->obstacle->activeSelf()) << "locked and shut: the doorway is closed";
  door->OnTriggerEnter(Visitor("NPC"));
  EXPECT_TRUE(Shut());
  Frames(400);  // the lock runs out
  EXPECT_FALSE(door->bDoorLocked);
  EXPECT_FALSE(door->obstacle->activeSelf());
}

TEST_F(DoorScriptTest, KeysOpenALockedDoorWhileTheLockTimeGoesOnCounting) {
  door->LockDoor(10);
  Frames(1);
  // What the keys do: clear the flag of a door with lock time left and open it.
  door->bDoorLocked = false;
  door->OpenDoor();
  EXPECT_TRUE(Open());
  Frames(50);
  EXPECT_NEAR(door->lockTime, 10 - 51 * Time::kFixedDeltaTime, 1e-3f);
  EXPECT_FALSE(door->bDoorLocked);
  EXPECT_FALSE(door->obstacle->activeSelf());
  Frames(500);
  EXPECT_LE(door->lockTime, 0);
  EXPECT_FALSE(door->bDoorLocked) << "the countdown's end does not lock it again";
}

}  // namespace
}  // namespace sn::testing
