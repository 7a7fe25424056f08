// The items in the School as shipped: every pickup is taken with "Action" where it lies and
// shows in the heads-up display, the first notebook's reward quarter buys from a machine, the
// tape player and the pay phone make the teacher deaf for 30 seconds, the keys open a locked
// classroom door, the door lock holds a swinging door, and the slots are selected by a finger's
// tap and a mouse click.

#include "GameCoreFixture.h"
#include "game/characters/VarnoScript.h"
#include "game/control/DataBase.h"
#include "game/control/GameControllerScript.h"
#include "game/control/PickupScript.h"
#include "game/doors/DoorScript.h"
#include "game/doors/SwingingDoorScript.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace sn {
namespace {

class SchoolItemsTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    engine->SetSceneList({{"School", "scenes/School.json"}, {"MainMenu", "scenes/MainMenu.json"}});
    ASSERT_TRUE(engine->LoadSceneNow("School")) << engine->lastLoadError();
    db = DataBase::instance.get();
    ASSERT_TRUE(db && db->gameController && db->player && db->varno);
    gc = db->gameController.get();
    Frames(2);  // the camera rig takes its offset from the player's start
  }
  /// Puts the player at `at` facing `facing` and lets the camera follow.
  void Stand(Vec3 at, Vec3 facing) {
    db->player->transform().SetPosition(at);
    db->player->playerRotation = math::LookRotation(facing);
    Frames(5);
  }
  /// Stands three units in front of `target`'s position, on the side `side` points to.
  void StandBefore(const GameObject& target, Vec3 side) {
    const Vec3 at = target.transform().position();
    Stand(Vec3(at.x, 0, at.z) + side * 3.0f, -side);
  }
  GameObject& Get(const std::string& path) {
    GameObject* o = engine->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  std::string SlotPicture(int slot) {
    return Get("/HUD/Items/Slot " + std::to_string(slot) + "/Icon")
        .GetComponent<UiImage>()
        ->sprite.path;
  }
  void Use() {
    Tap("Use");
    Frames(1);
  }

  DataBase* db = nullptr;
  GameControllerScript* gc = nullptr;
};

TEST_F(SchoolItemsTest, EveryPickupIsTakenWithActionAndShowsItsPictureAndName) {
  struct Case {
    const char* path;
    int item;
    const char* picture;
  };
  const Case cases[] = {
      {"/Pickups/Principal's Office/Pickup_Key", 3, "ui/item_3_keys.png"},
      {"/Pickups/Classroom 1/Pickup_Quarter", 5, "ui/item_5_quarter.png"},
      {"/Pickups/Classroom 2/Pickup_EnergyFlavoredDidurBar", 1, "ui/item_1_energy_bar.png"},
      {"/Pickups/Classroom 5/Pickup_YellowDoorLock", 2, "ui/item_2_door_lock.png"},
      {"/Pickups/Classroom 6/Pickup_ROVIV", 4, "ui/item_4_soda.png"},
      {"/Pickups/Classroom 7/Pickup_Tape", 6, "ui/item_6_tape.png"},
  };
  EXPECT_EQ(engine->FindObjectsOfType<PickupScript>().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameObject& pickup = Get(c.path);
    StandBefore(pickup, Vec3(0, 0, 1));
    Tap("Action");
    Frames(1);  // the press is read in the frame after it
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_EQ(gc->item[0], c.item);
    EXPECT_EQ(SlotPicture(0), c.picture);
    EXPECT_EQ(gc->itemText->text, gc->itemNames[static_cast<size_t>(c.item)]);
    gc->LoseItem(0);
  }
}

TEST_F(SchoolItemsTest, TheRewardQuarterOfAPerfectFirstNotebookBuysASoda) {
  ASSERT_TRUE(gc->quarter);
  GameObject& reward = *gc->quarter;
  EXPECT_EQ(reward.name(), "Pickup_Quarter");
  EXPECT_FALSE(reward.activeSelf());
  GameObject& mathScreen = engine->CreateObject("Closed Math Game");
  gc->notebooks = 1;
  gc->DeactivateLearningGame(mathScreen);
  ASSERT_TRUE(reward.activeSelf());
  StandBefore(reward, Vec3(0, 0, -1));
  Tap("Action");
  Frames(1);  // the press is read in the frame after it
  ASSERT_EQ(gc->item[0], 5);

  GameObject& machine = Get("/Props/ROVIVMachine");
  StandBefore(machine, Vec3(0, 0, -1));
  Use();
  EXPECT_EQ(gc->item[0], 4);
  EXPECT_EQ(gc->itemText->text, "ROVIV");
  EXPECT_TRUE(machine.GetComponent<AudioSource>()->isPlaying());
}

TEST_F(SchoolItemsTest, TheTapeAndThePayPhoneMakeTheTeacherDeafFor30Seconds) {
  gc->debugMode = true;  // the teacher's touch must not end the run
  gc->ActivateSpoopMode();
  VarnoScript& varno = *db->varno;
  struct Case {
    const char* machine;
    int item;
    Vec3 side;
  };
  const Case cases[] = {{"/Props/PayPhone", 5, Vec3(0, 0, 1)},
                        {"/Props/TapePlayer", 6, Vec3(1, 0, 0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.machine);
    Log::Get().ClearCapture();
    GameObject& machine = Get(c.machine);
    StandBefore(machine, c.side);
    gc->CollectItem(c.item);
    Use();
    EXPECT_EQ(gc->item[0], 0);
    EXPECT_TRUE(varno.antiHearing);
    EXPECT_TRUE(Logged("Varno is deaf for 30 s"));
    EXPECT_TRUE(machine.GetComponent<AudioSource>()->isPlaying());
  }
  const float priority = varno.currentPriority;
  varno.Hear(Vec3(5, 0, 30), priority + 10);
  EXPECT_EQ(varno.currentPriority, priority) << "a deaf teacher hears no noise";
  Frames(29 * 30, 1.0f / 30);
  EXPECT_TRUE(varno.antiHearing);
  EXPECT_FALSE(Logged("Varno hears again"));
  Frames(2 * 30, 1.0f / 30);
  EXPECT_FALSE(varno.antiHearing);
  EXPECT_TRUE(Logged("Varno hears again"));
}

// A door opened by the keys is unlocked but its lock time keeps running, so until it runs out
// the keys open the door again (and are spent again); after it they are kept.
TEST_F(SchoolItemsTest, TheKeysOpenALockedDoorAgainUntilItsLockTimeRunsOut) {
  GameObject& door = Get("/Doors/Classroom 2/Door");
  DoorScript* script = door.GetComponentInParent<DoorScript>();
  ASSERT_NE(script, nullptr);
  StandBefore(door, Vec3(1, 0, 0));  // in the spine hall, facing the door
  script->LockDoor(6);
  struct Step {
    float lockLeftAbove;  ///< the lock time left before the use is above this
    bool opens;
  };
  for (const Step step : {Step{5.5f, true}, Step{1.5f, true}, Step{-1, false}}) {
    SCOPED_TRACE(step.lockLeftAbove);
    ASSERT_FALSE(script->bDoorOpen);
    ASSERT_GT(script->lockTime, step.lockLeftAbove);
    gc->CollectItem(3);
    Use();
    EXPECT_EQ(gc->item[0], step.opens ? 0 : 3);
    EXPECT_EQ(script->bDoorOpen, step.opens);
    EXPECT_FALSE(script->bDoorLocked);
    gc->LoseItem(0);
    Frames(static_cast<int>((DoorScript::kOpenSeconds + 0.5f) * 60));  // closed again
  }
}

TEST_F(SchoolItemsTest, TheDoorLockHoldsASwingingDoorAndNotAClassroomDoor) {
  struct Case {
    const char* door;
    Vec3 side;
    bool locks;
  };
  const Case cases[] = {{"/Doors/Classroom 2/Door", Vec3(1, 0, 0), false},
                        {"/Doors/Swinging Doors Spine Hall/SwingingDoor", Vec3(0, 0, 1), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door);
    GameObject& door = Get(c.door);
    StandBefore(door, c.side);
    gc->CollectItem(2);
    Use();
    EXPECT_EQ(gc->item[0], c.locks ? 0 : 2);
    if (auto* swinging = door.GetComponentInParent<SwingingDoorScript>()) {
      EXPECT_TRUE(swinging->bDoorLocked);
      EXPECT_GT(swinging->lockTime, 14.9f);
    }
    gc->LoseItem(0);
  }
}

TEST_F(SchoolItemsTest, TheSlotsAreSelectedByATapAndByAClick) {
  gc->CollectItem(1);
  gc->CollectItem(6);
  const auto press = [&](int slot, bool touch) {
    const ScreenRect r =
        Get("/HUD/Items/Slot " + std::to_string(slot)).GetComponent<UiRect>()->screenRect();
    InputEvent e;
    e.position = Vec2(r.x + r.width / 2, r.y + r.height / 2);
    e.type = touch ? InputEvent::Type::TouchDown : InputEvent::Type::MouseMove;
    device().Push(e);
    if (!touch) {
      e.type = InputEvent::Type::MouseDown;
      device().Push(e);
    }
    Frames(1);
    e.type = touch ? InputEvent::Type::TouchUp : InputEvent::Type::MouseUp;
    device().Push(e);
    Frames(1);
  };
  const float yaw = db->player->transform().eulerAngles().y;
  press(1, true);
  EXPECT_EQ(gc->itemSelected, 1);
  EXPECT_EQ(gc->itemText->text, "Varno Anti Hearing and Disorienting Tape");
  EXPECT_EQ(gc->itemSelect->anchoredPosition.x, static_cast<float>(gc->itemSelectOffset[1]));
  press(0, true);
  EXPECT_EQ(gc->itemSelected, 0);
  EXPECT_EQ(gc->itemText->text, "Energy flavored Didur Bar");
  EXPECT_NEAR(db->player->transform().eulerAngles().y, yaw, 1e-3) << "a slot press turns nothing";

  // A desktop mouse turns the view while the game runs (the wheel and keys 1 to 3 select); a
  // mouse standing in for a finger clicks the slots.
  device().SetMouseAsTouch(true);
  press(2, false);
  EXPECT_EQ(gc->itemSelected, 2);
  EXPECT_EQ(gc->itemText->text, "Nothing");
}

}  // namespace
}  // namespace sn
