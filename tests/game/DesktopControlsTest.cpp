// The desktop controls: mouse look into the virtual registry, written late and only while it
// has something to say, and the cursor lock that follows the time scale.

#include "GameCoreFixture.h"
#include "GameWorld.h"
#include "game/control/DataBase.h"
#include "game/control/GameControllerScript.h"
#include "game/player/DesktopControls.h"
#include "platform/input/DeviceInput.h"

namespace sn {
namespace {

class DesktopControlsTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    NewScene();
    controls = &engine->CreateObject("DesktopControls").AddComponent<DesktopControls>();
    Frames(1);
  }
  void Key(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    device().Push(e);
  }
  static InputEvent MouseMove(float dx) {
    InputEvent move;
    move.type = InputEvent::Type::MouseMove;
    move.position = Vec2(dx, 0);
    move.delta = Vec2(dx, 0);
    move.hasDelta = true;
    return move;
  }
  DesktopControls* controls = nullptr;
};

TEST_F(DesktopControlsTest, ItStaysSilentWhileTheMouseIsIdle) {
  // Another control's writes survive: nothing is written while the mouse stands still.
  input().SetAxis("Mouse X", 0.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.5f);

  // Once moved and stopped, it writes a single 0 and then falls silent again.
  device().Push(MouseMove(40));
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 4);
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0);
  input().SetAxis("Mouse X", -0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), -0.25f);
  // Keys are the on-screen buttons' business now.
  Key(KeyCode::E, true);
  Frames(2);
  EXPECT_FALSE(input().GetButton("Action"));
}

TEST_F(DesktopControlsTest, TheMouseActingAsAFingerNeverLocksTheCursor) {
  NewScene();
  device().SetMouseAsTouch(true);
  engine->CreateObject("DesktopControls").AddComponent<DesktopControls>();
  Frames(2);
  EXPECT_FALSE(device().cursorLocked());
  device().Push(MouseMove(100));
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0);
}

TEST_F(DesktopControlsTest, TheMouseLooksOnlyWhileTheCursorIsLocked) {
  EXPECT_TRUE(device().cursorLocked());
  const InputEvent move = MouseMove(100);
  device().Push(move);
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 10);  // pixels x 0.1
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0);

  engine->time().SetTimeScale(0);  // a pause frees the cursor for the overlay
  Frames(1);
  EXPECT_FALSE(device().cursorLocked());
  EXPECT_TRUE(device().cursorVisible());
  device().Push(move);
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0);
  engine->time().SetTimeScale(1);
  Frames(1);
  EXPECT_TRUE(device().cursorLocked());
}

TEST_F(DesktopControlsTest, TapsFromTheOverlayPressForOneFrame) {
  engine->Find("DesktopControls")->SendMessage("TapQuit");
  Frames(1);
  EXPECT_TRUE(input().GetButtonDown("Quit"));
  Frames(1);
  EXPECT_FALSE(input().GetButton("Quit"));
  EXPECT_TRUE(input().GetButtonUp("Quit"));
}

// Digit keys choose an item slot while the game runs, and are left alone while a screen froze it
// (on the math screen they are answers).
class DesktopSlotTest : public GameWorldFixture {
 protected:
  void SetUp() override {
    BuildWorld();
    auto registry = std::make_unique<DataBase>();
    registry->gameController = gc;
    engine->CreateObject("DataBase").Attach(std::move(registry));
    engine->CreateObject("DesktopControls").AddComponent<DesktopControls>();
    Frames(1);
  }
  void Press(KeyCode key) {
    for (bool down : {true, false}) {
      InputEvent e;
      e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      e.key = key;
      device().Push(e);
      Frames(1);
    }
  }
};

TEST_F(DesktopSlotTest, DigitsPickSlotsOnlyWhileTimeRuns) {
  Press(KeyCode::Alpha2);
  EXPECT_EQ(gc->itemSelected, 1);
  Tap("Pause");  // time stands still behind the overlay: "3" is not a slot choice
  Frames(1);
  ASSERT_EQ(engine->time().timeScale(), 0);
  Press(KeyCode::Alpha3);
  EXPECT_EQ(gc->itemSelected, 1);
}

}  // namespace
}  // namespace sn
