// The swinging door: shut until more than one notebook is held (the voice line for a player who
// comes early), open for traffic after that (sound, open look for two seconds, the player's noise
// for the teacher), and the door lock's hold.

#include "tests/game/DoorFixture.h"

namespace sn::testing {
namespace {

class SwingingDoorScriptTest : public DoorFixture {
 protected:
  void SetUp() override {
    door = &SwingingDoor();
    ASSERT_TRUE(Bake());
    Frames(1);  // every Start
    varno->Wander();
  }
  bool Blocking() const {
    return door->bDoorLocked && door->barrier->enabled() && door->obstacle->activeSelf();
  }
  /// Lets the door's current sound end.
  void Quiet() {
    Frames(40);
    ASSERT_TRUE(Sounds(*door).empty());
  }

  SwingingDoorScript* door = nullptr;
};

TEST_F(SwingingDoorScriptTest, OneNotebookIsNotEnoughAndTwoOpenTheDoorOnTheNextFrame) {
  Collider& player = Visitor("Player");
  for (int notebooks : {0, 1}) {
    door->gc->notebooks = notebooks;
    Frames(1);
    door->OnTriggerEnter(player);
    door->OnTriggerStay(player);
    EXPECT_TRUE(Blocking()) << notebooks;
    EXPECT_FALSE(door->bDoorOpen) << notebooks;
    EXPECT_EQ(Sounds(*door), std::vector<const AudioClip*>{voiceClip.get()}) << notebooks;
    EXPECT_EQ(varno->currentPriority, 0) << notebooks;
    Quiet();
  }
  door->gc->notebooks = 2;
  Frames(1);
  EXPECT_TRUE(door->requirementMet);
  EXPECT_FALSE(door->bDoorLocked);
  EXPECT_FALSE(door->barrier->enabled());
  EXPECT_FALSE(door->obstacle->activeSelf());
  EXPECT_EQ(LookOf(door->inside), closedLook.get());

  door->OnTriggerEnter(player);
  EXPECT_EQ(Sounds(*door), std::vector<const AudioClip*>{openClip.get()});
  EXPECT_TRUE(TeacherHeadsForDoor());
}

TEST_F(SwingingDoorScriptTest, TrafficShowsTheOpenLookForTwoSecondsAndCharactersMakeNoNoise) {
  door->gc->notebooks = 2;
  Frames(1);
  Collider& teacher = Visitor("NPC");
  door->OnTriggerEnter(teacher);
  EXPECT_EQ(Sounds(*door), std::vector<const AudioClip*>{openClip.get()});
  EXPECT_EQ(varno->currentPriority, 0);
  door->OnTriggerStay(teacher);
  EXPECT_TRUE(door->bDoorOpen);
  EXPECT_EQ(LookOf(door->outside), openLook.get());
  Frames(95);
  EXPECT_TRUE(door->bDoorOpen);
  Frames(10);
  EXPECT_FALSE(door->bDoorOpen);
  EXPECT_EQ(LookOf(door->outside), closedLook.get());
}

TEST_F(SwingingDoorScriptTest, NoSoundStartsWhileTheDoorsOwnSoundPlays) {
  Collider& player = Visitor("Player");
  door->OnTriggerEnter(player);
  door->OnTriggerEnter(player);  // the body and the trigger of the same player
  EXPECT_EQ(door->GetComponent<AudioSource>()->oneShotCount(), 1u);
  door->gc->notebooks = 2;
  Frames(1);
  door->OnTriggerEnter(player);  // the voice line still plays: no opening sound over it
  EXPECT_EQ(Sounds(*door), std::vector<const AudioClip*>{voiceClip.get()});
}

TEST_F(SwingingDoorScriptTest, TheLockHoldsTheDoorFifteenSecondsWithItsLookAndALockAgainRestarts) {
  door->gc->notebooks = 2;
  Frames(1);
  door->OnTriggerStay(Visitor("NPC"));
  ASSERT_TRUE(door->bDoorOpen);
  door->LockDoor(15);
  EXPECT_TRUE(Blocking());
  EXPECT_EQ(LookOf(door->inside), lockedLook.get());

  Frames(500);  // 10 s: locked again, for another 15
  door->LockDoor(15);
  Frames(700);  // 14 s into the second lock
  EXPECT_TRUE(Blocking());
  EXPECT_EQ(LookOf(door->inside), lockedLook.get()) << "the open look never comes back";
  door->OnTriggerEnter(Visitor("Player"));
  door->OnTriggerStay(Visitor("Player"));
  EXPECT_TRUE(Sounds(*door).empty());
  EXPECT_EQ(varno->currentPriority, 0);

  Frames(55);
  EXPECT_FALSE(Blocking());
  EXPECT_FALSE(door->bDoorLocked);
  EXPECT_EQ(LookOf(door->inside), closedLook.get());
}

}  // namespace
}  // namespace sn::testing
