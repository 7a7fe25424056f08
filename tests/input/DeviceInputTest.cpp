/*
 * Feeds hand-made events to a DeviceInput and checks the key, touch, mouse and axis state read
 * back from it. Push only hands an event in; BeginFrame turns it into readable state and also ages
 * what the previous frame left, so flags and touch phases move on even without new events. Each
 * test has its own DeviceInput, while the log is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"

namespace sn {
namespace {

InputEvent Key(InputEvent::Type type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

InputEvent Touch(InputEvent::Type type, int finger, Vec2 p) {
  InputEvent e;
  e.type = type;
  e.finger = finger;
  e.position = p;
  return e;
}

TEST(DeviceInputTest, KeysHaveOneFrameDownAndUpFlags) {
  DeviceInput in;
  in.Push(Key(InputEvent::Type::KeyDown, KeyCode::W));
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(in.GetKey(KeyCode::W));
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 1);
  // Nothing was pushed, so this step alone clears the down flag while the key stays held.
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(in.GetKey(KeyCode::W));
  in.Push(Key(InputEvent::Type::KeyUp, KeyCode::W));
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(in.GetKey(KeyCode::W));
}

TEST(DeviceInputTest, TouchesGoThroughTheirPhases) {
  DeviceInput in;
  // Finger id 3 differs from the touch's place in the list, which is index 0 as it is the only
  // one.
  in.Push(Touch(InputEvent::Type::TouchDown, 3, {10, 20}));
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  in.Push(Touch(InputEvent::Type::TouchMove, 3, {15, 20}));
  in.BeginFrame();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  // 15 - 10 = 5 in x, measured from the position of the frame before.
  EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(5, 0));
  in.BeginFrame();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  in.Push(Touch(InputEvent::Type::TouchUp, 3, {15, 20}));
  in.BeginFrame();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame so that readers can see it end, then drops out here.
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(DeviceInputTest, MouseActsAsFingerZeroWhenSwitchedOn) {
  DeviceInput in;
  in.SetMouseAsTouch(true);
  InputEvent down;
  down.type = InputEvent::Type::MouseDown;
  down.position = {100, 50};
  in.Push(down);
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].fingerId, 0);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
}

TEST(DeviceInputTest, MissingAxisReadsZeroAndLogsOnce) {
  DeviceInput in;
  // The log outlives this test: the capture is emptied so the count starts at zero, and stderr
  // output is switched back on at the end.
  Log::Get().SetStderrEnabled(false);
  Log::Get().ClearCapture();
  EXPECT_FALSE(in.HasAxis("Joystick"));
  EXPECT_FLOAT_EQ(in.GetAxis("Joystick"), 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Joystick"), 0);
  EXPECT_EQ(Log::Get().Captured().size(), 1u);
  Log::Get().SetStderrEnabled(true);
}

}  // namespace
}  // namespace sn
