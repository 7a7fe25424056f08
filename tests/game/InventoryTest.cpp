// The inventory in a small world: the item uses and their reach, purchases, the rule breaks of
// eating and drinking, the slot pictures and names, the pickups, the floating looks and the
// tape player's sound against the pause.

#include <cmath>
#include <functional>
#include <numbers>

#include "GameWorld.h"
#include "game/characters/VarnoScript.h"
#include "game/control/PickupAnimation.h"
#include "game/control/PickupAnimationScript.h"
#include "game/control/PickupScript.h"
#include "game/control/TapePlayerScript.h"
#include "game/doors/DoorScript.h"
#include "game/doors/SwingingDoorScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace sn {
namespace {

// Adds the inventory display to the world: three slot images, the name text and eight picture
// paths. All of it is wired before the first frame, so the scripts find it in place when they
// start.
class InventoryTest : public GameWorldFixture {
 protected:
  void SetUp() override {
    BuildWorld();
    for (int s = 0; s < 3; ++s) {
      gc->itemSlot[static_cast<size_t>(s)] =
          &engine->CreateObject("Slot " + std::to_string(s)).AddComponent<UiImage>();
    }
    gc->itemText = &engine->CreateObject("Item Name").AddComponent<UiText>();
    // Only the paths are set, no texture is loaded; the tests tell pictures apart by path, and
    // item 0 is the picture of an empty slot.
    for (int id = 0; id < 8; ++id) {
      gc->itemTextures[static_cast<size_t>(id)].path = "ui/item_" + std::to_string(id) + ".png";
    }
    Frames(1);  // Start
  }

  /// An object named `name` whose position is `distance` ahead of the player, with a box at eye
  /// height that the look ray meets.
  GameObject& Target(const std::string& name, float distance) {
    GameObject& o = engine->CreateObject(name);
    o.transform().SetPosition(Vec3(0, 0, distance));
    BoxCollider& box = o.AddComponent<BoxCollider>();
    // The centre height of 1.6 equals the camera's, so a level look ray meets the middle of the
    // box. Being 0.2 deep, the box has its near face 0.1 before the object's position: 9.9 for an
    // object placed at 10.
    box.SetCenter(Vec3(0, 1.6f, 0));
    box.SetSize(Vec3(1, 1, 0.2f));
    return o;
  }

  GameObject& Pickup(const std::string& name, Vec3 at) {
    // The object is made at distance 0 and then moved, so a pickup can also stand beside the look
    // ray, which Target alone cannot do.
    GameObject& o = Target(name, 0);
    o.transform().SetPosition(at);
    PickupScript& script = o.AddComponent<PickupScript>();
    script.gc = gc;
    script.player = &playerObject->transform();
    return o;
  }

  // A button write is applied only at the end of the next frame, so one more frame runs after the
  // tap before a test looks at the outcome.
  void Use() {
    Tap("Use");
    Frames(1);
  }
  std::string Picture(int slot) { return gc->itemSlot[static_cast<size_t>(slot)]->sprite.path; }
};

// One row of the aimed-use table. A null `setUp` leaves the target with just its box, and a null
// `used` means that the slot content is the whole check.
struct UseCase {
  const char* what;
  int item;
  const char* target;
  std::function<void(GameObject&)> setUp;
  int itemAfterUse;  ///< what the slot holds after a successful use
  std::function<bool(GameObject&)> used;
};

const std::vector<UseCase>& UseCases() {
  // The lock-time checks sit a little under the full time, such as 49 for a door locked for 50,
  // because the frames of the use already count it down. A quarter is swapped for 4 or 1 at the
  // machines, while the other uses leave the slot empty.
  static const std::vector<UseCase> cases = {
      {"door lock on a swinging door", 2, "SwingingDoor",
       [](GameObject& o) { o.AddComponent<SwingingDoorScript>(); }, 0,
       [](GameObject& o) { return o.GetComponent<SwingingDoorScript>()->lockTime > 14.9f; }},
      {"keys on a locked door", 3, "Door",
       [](GameObject& o) { o.AddComponent<DoorScript>().LockDoor(50); }, 0,
       [](GameObject& o) {
         const DoorScript* d = o.GetComponent<DoorScript>();
         return !d->bDoorLocked && d->bDoorOpen && d->lockTime > 49;  // the lock keeps counting
       }},
      {"quarter at the soda machine", 5, "ROVIVMachine", nullptr, 4, nullptr},
      {"quarter at the snack machine", 5, "DidurMachine", nullptr, 1, nullptr},
      {"quarter at the pay phone", 5, "PayPhone",
       [](GameObject& o) { o.AddComponent<TapePlayerScript>(); }, 0, nullptr},
      {"tape in the tape player", 6, "TapePlayer",
       [](GameObject& o) { o.AddComponent<TapePlayerScript>(); }, 0, nullptr},
  };
  return cases;
}

// The limit is inclusive: a target at 10.0 is reached and one at 10.5 is not. Out of reach, the
// item must stay in the slot and the target must be untouched, so both halves of each row are
// checked against the same `inReach`.
TEST_F(InventoryTest, EveryAimedUseReachesExactlyTenUnits) {
  for (const UseCase& c : UseCases()) {
    for (const float distance : {10.0f, 10.5f}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(distance));
      GameObject& target = Target(c.target, distance);
      if (c.setUp) c.setUp(target);
      Frames(1);  // Start
      gc->CollectItem(c.item);
      Use();
      const bool inReach = distance <= 10;
      EXPECT_EQ(gc->item[0], inReach ? c.itemAfterUse : c.item);
      if (c.used) {
        EXPECT_EQ(c.used(target), inReach);
      }
      // Emptying slot 0 makes the next item land there again, and destroying the target at once
      // keeps its box out of the next case's look ray.
      gc->LoseItem(0);
      engine->DestroyImmediate(target);
    }
  }
}

TEST_F(InventoryTest, AnItemWithNothingToDoIsKept) {
  struct Case {
    const char* what;
    int item;
    const char* target;
    std::function<void(GameObject&)> setUp;
  };
  // The second row sets the locked flag but no lock time, so it shows that the flag alone does not
  // make the keys work. Each target stands at 5, well within reach, so distance cannot be why an
  // item is kept.
  const Case cases[] = {
      {"keys on an unlocked door", 3, "Door", [](GameObject& o) { o.AddComponent<DoorScript>(); }},
      {"keys on a door whose lock ran out", 3, "Door",
       [](GameObject& o) { o.AddComponent<DoorScript>().bDoorLocked = true; }},
      {"door lock on a classroom door", 2, "Door",
       [](GameObject& o) { o.AddComponent<DoorScript>(); }},
      {"quarter at a wall", 5, "Wall", nullptr},
      {"tape at the pay phone", 6, "PayPhone",
       [](GameObject& o) { o.AddComponent<TapePlayerScript>(); }},
      {"tape at a tape player without its component", 6, "TapePlayer", nullptr},
      {"alarm clock at the tape player", 7, "TapePlayer",
       [](GameObject& o) { o.AddComponent<TapePlayerScript>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& target = Target(c.target, 5);
    if (c.setUp) c.setUp(target);
    Frames(1);
    gc->CollectItem(c.item);
    Use();
    EXPECT_EQ(gc->item[0], c.item);
    // Keeping the item is not enough: a door that opened without using up the keys would pass the
    // slot check, so it is looked at too.
    if (const DoorScript* door = target.GetComponent<DoorScript>()) {
      EXPECT_FALSE(door->bDoorOpen);
    }
    gc->LoseItem(0);
    engine->DestroyImmediate(target);
  }
}

TEST_F(InventoryTest, AQuarterInSlotOneBuysIntoAnEmptySlotZero) {
  Target("ROVIVMachine", 3);
  // Slots fill from the left, giving {6, 5, 0}; losing slot 0 then leaves the quarter alone in
  // slot 1 with a gap before it.
  gc->CollectItem(6);
  gc->CollectItem(5);
  gc->LoseItem(0);
  gc->SelectSlot(1);
  ASSERT_EQ(gc->item, (std::vector<int>{0, 5, 0}));
  Use();
  // The drink goes to the first empty slot, not to the one the quarter left, so the selected slot
  // ends up empty.
  EXPECT_EQ(gc->item, (std::vector<int>{4, 0, 0}));
  EXPECT_EQ(Picture(0), "ui/item_4.png");
  EXPECT_EQ(Picture(1), "ui/item_0.png");
  EXPECT_EQ(gc->itemText->text, "Nothing");  // slot 1 stays selected, and empty
}

TEST_F(InventoryTest, PicturesAndNamesFollowTheSlotsAndTheAlarmClockIsOnlyAName) {
  gc->CollectItem(3);
  gc->CollectItem(7);
  EXPECT_EQ(gc->itemText->text, "Principal's Keys");
  gc->SelectSlot(1);
  EXPECT_EQ(gc->itemText->text, "Alarm Clock");
  EXPECT_EQ(Picture(1), "ui/item_7.png");
  // The alarm clock must have no effect when used, so both the slots and the stamina are compared
  // with their state before the use.
  const float stamina = player->stamina;
  Use();
  EXPECT_EQ(gc->item, (std::vector<int>{3, 7, 0}));
  EXPECT_FLOAT_EQ(player->stamina, stamina);
  // This one fills the last free slot, giving {3, 7, 1}. The next item finds no room and replaces
  // the one in selected slot 1.
  gc->CollectItem(1);
  gc->CollectItem(6);  // all three full: the selected alarm clock is lost
  EXPECT_EQ(gc->item, (std::vector<int>{3, 6, 1}));
  EXPECT_EQ(gc->itemText->text, "Varno Anti Hearing and Disorienting Tape");
  EXPECT_EQ(Picture(1), "ui/item_6.png");
}

TEST_F(InventoryTest, EatingOrDrinkingBreaksARuleOnlyOverAShortGuilt) {
  struct Case {
    int item;
    float guilt;
    const char* guiltType;
    float guiltAfter;
    const char* guiltTypeAfter;
  };
  // A guilt of 0, 0.5 or 1 gives way to the new offence with its time of 1, while a guilt of 20
  // keeps both its time and its type. The rows cover both outcomes for food and for drink.
  const Case cases[] = {
      {1, 0, "", 1, "food"},           {1, 1, "running", 1, "food"},
      {1, 20, "escape", 20, "escape"}, {4, 0.5f, "faculty", 1, "drink"},
      {4, 20, "escape", 20, "escape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " over " + c.guiltType);
    gc->CollectItem(c.item);
    player->guilt = c.guilt;
    player->guiltType = c.guiltType;
    Use();
    EXPECT_EQ(gc->item[0], 0);
    EXPECT_NEAR(player->guilt, c.guiltAfter, 2 * kFrame);
    EXPECT_EQ(player->guiltType, c.guiltTypeAfter);
    if (c.item == 1) {
      // Item 1 lifts stamina to twice the maximum, 200 in this world, rather than just filling it
      // up.
      EXPECT_NEAR(player->stamina, 2 * player->maxStamina, 1);
    }
  }
}

TEST_F(InventoryTest, APickupIsTakenFromStrictlyWithinTenUnits) {
  struct Case {
    const char* name;
    float distance;
    int taken;  ///< the item in slot 0 afterwards
  };
  // The item is chosen by the object's name, and a bare "Pickup" gives nothing. Here the limit is
  // exclusive, unlike that of the aimed uses: at 10 the near face of the box is at 9.9, yet the
  // pickup stays, so the distance counts to its position.
  const Case cases[] = {
      {"Pickup_Key", 9.9f, 3},
      {"Pickup_Key", 10, 0},
      {"Pickup_ROVIV", 2, 4},
      {"Pickup_Tape", 2, 6},
      {"Pickup_YellowDoorLock", 2, 2},
      {"Pickup_Quarter", 2, 5},
      {"Pickup_EnergyFlavoredDidurBar", 2, 1},
      {"Pickup", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.distance));
    GameObject& pickup = Pickup(c.name, Vec3(0, 0, c.distance));
    Frames(1);
    Tap("Action");
    Frames(1);  // the press is read in the frame after it
    EXPECT_EQ(gc->item, (std::vector<int>{c.taken, 0, 0}));
    // A taken pickup is switched off rather than destroyed, which is why it can still be asked for
    // its state.
    EXPECT_EQ(pickup.activeSelf(), c.taken == 0);
    gc->LoseItem(0);
    engine->DestroyImmediate(pickup);
  }
}

TEST_F(InventoryTest, TwoPickupsWithinReachTakeTheAimedOneOnce) {
  GameObject& aimed = Pickup("Pickup_Key", Vec3(0, 0, 4));
  // At (3, 0, 1) it is about 3.16 away, nearer than the aimed key at 4, but its box spans x from
  // 2.5 to 3.5 and misses the ray at x = 0. Picking the nearest, or all in range, would fail here.
  GameObject& beside = Pickup("Pickup_Tape", Vec3(3, 0, 1));  // off the look ray
  Frames(1);
  Tap("Action");
  Frames(1);  // the press is read in the frame after it
  EXPECT_EQ(gc->item, (std::vector<int>{3, 0, 0}));
  EXPECT_FALSE(aimed.activeSelf());
  EXPECT_TRUE(beside.activeSelf());
}

TEST_F(InventoryTest, TheFloatingLooksBobByFrameAndByGameTime) {
  GameObject& parent = engine->CreateObject("Pickup");
  GameObject& byFrame = engine->CreateObject("By Frame");
  byFrame.transform().SetParent(&parent.transform());
  byFrame.AddComponent<PickupAnimation>();
  GameObject& byTime = engine->CreateObject("By Time");
  byTime.transform().SetParent(&parent.transform());
  byTime.transform().SetLocalPosition(Vec3(1, 1.7f, 2));
  byTime.AddComponent<PickupAnimationScript>();
  // One look advances a degree a frame, so 200 frames cover more than half of its 360-frame cycle.
  // The other follows 10 radians a second of game time, about 33 radians or five full swings in
  // the same run.
  for (int n = 0; n < 200; ++n) {
    Frames(1);
    const double frame = static_cast<double>(engine->time().frameCount() % 360);
    ASSERT_NEAR(byFrame.transform().localPosition().y,
                1 + 0.5 * std::sin(frame * std::numbers::pi / 180), 1e-4);
    const double t = engine->time().time();
    const Vec3 p = byTime.transform().localPosition();
    ASSERT_NEAR(p.y, 1.7 + 0.125 * std::sin(10 * t), 1e-4);
    // The bobbing may change only the height; the sideways and forward offsets given above must
    // survive it.
    ASSERT_FLOAT_EQ(p.x, 1);
    ASSERT_FLOAT_EQ(p.z, 2);
  }
}

TEST_F(InventoryTest, TheTapeHoldsWithTimeAndGoesOnOnlyWhileTheTeacherIsDeaf) {
  GameObject& teacher = engine->CreateObject("Varno");
  VarnoScript& varno = teacher.AddComponent<VarnoScript>();
  GameObject& machine = Target("TapePlayer", 3);
  AudioSource& sound = machine.AddComponent<AudioSource>();
  sound.clip.path = "sounds/world/tape_player.wav";
  sound.clip.asset = engine->assets().Load<AudioClip>(sound.clip.path);
  SpriteRenderer& picture = machine.AddComponent<SpriteRenderer>();
  TapePlayerScript& tape = machine.AddComponent<TapePlayerScript>();
  tape.sprite = &picture;
  tape.closedSprite.path = "textures/tape_player_closed.png";
  Frames(1);
  tape.varno = &varno;
  gc->CollectItem(6);
  Use();
  EXPECT_EQ(picture.sprite.path, "textures/tape_player_closed.png");
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_TRUE(varno.antiHearing);
  // The deafness starts at its full length and has lost at most a few frames by the time it is
  // read.
  EXPECT_NEAR(varno.antiHearingTime, TapePlayerScript::kDeafness, 3 * kFrame);
  EXPECT_TRUE(Logged("Varno is deaf for 30 s"));

  Tap("Pause");
  Frames(1);
  EXPECT_TRUE(sound.isPaused());
  Tap("Pause");
  Frames(1);
  EXPECT_TRUE(sound.isPlaying());

  Tap("Pause");
  // The deafness is ended while the game is paused. Resuming must then leave the sound paused,
  // since it goes on only for a deaf teacher, and the next update clears the deaf state and logs
  // it.
  varno.antiHearingTime = 0;
  Tap("Pause");
  Frames(1);
  EXPECT_TRUE(sound.isPaused());
  EXPECT_FALSE(varno.antiHearing);
  EXPECT_TRUE(Logged("Varno hears again"));
}

}  // namespace
}  // namespace sn
