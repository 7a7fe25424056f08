// The on-screen controls driven through the UI event system with synthetic fingers: the
// joysticks' axis values and knob placement, the swipe areas' deltas and signs, the buttons'
// held state over frames and fingers, the axis ramps and the scrollbar mapping, and three
// fingers on three controls at once.

#include <cmath>

#include "input/AxisController.h"
#include "input/AxisControllerScrollbar.h"
#include "input/AxisControllerUIButton.h"
#include "input/InputManager.h"
#include "input/Joystick.h"
#include "input/Joystick2.h"
#include "input/SwipeInput.h"
#include "input/SwipeLook.h"
#include "input/UIButton.h"
#include "tests/ui/UiFixture.h"

namespace sn::testing {
namespace {

class TouchControlsTest : public UiFixture {
 protected:
  TouchControlsTest() { InputManager::Instance(engine); }
  ~TouchControlsTest() override { InputManager::instance.reset(); }

  InputManager& registry() { return InputManager::Instance(engine); }
  float Axis(const std::string& name) { return registry().GetAxis(name); }

  /// A floating joystick over the lower-left 400 x 300 of the screen, base and knob at rest
  /// around (100, 100), knob size 50 (so MovementRange 50 at scale 1).
  Joystick2& FloatingStick(Joystick2::AxisOption axes = Joystick2::AxisOption::Both) {
    GameObject& area = Box("Stick Area", canvasObject(), {0, 0, 400, 300});
    GameObject& base = Box("Base", area, {50, 50, 100, 100});
    GameObject& knob = Box("Knob", area, {75, 75, 50, 50});
    for (GameObject* part : {&base, &knob})
      part->GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
    knob.GetComponent<UiRect>()->anchoredPosition = {100, 100};
    auto& stick = area.AddComponent<Joystick2>();
    stick.border = base.GetComponent<UiRect>();
    stick.joystick = knob.GetComponent<UiRect>();
    stick.axesToUse = axes;
    stick.CreateVirtualAxes();  // as enabling does with the fields a scene file sets
    return stick;
  }
  Vec2 KnobAt(const Joystick2& stick) const { return stick.joystick->worldPosition(); }
};

TEST_F(TouchControlsTest, FloatingJoystickJumpsToTheFingerAndSaturatesAtItsRange) {
  Joystick2& stick = FloatingStick();
  Frame();
  ASSERT_FLOAT_EQ(stick.MovementRange, 50);
  EXPECT_EQ(stick.border->sizeDelta, Vec2(100));  // the base is twice the knob

  TouchDown(0, {300, 200});
  Frame();
  EXPECT_TRUE(stick.pointerDown);
  EXPECT_EQ(KnobAt(stick), Vec2(300, 200));
  EXPECT_EQ(stick.border->worldPosition(), Vec2(300, 200));

  struct Case {
    Vec2 finger;
    float h, v;
    Vec2 knob;
  };
  const Case cases[] = {
      {{301, 200}, 1.0f / 50, 0, {301, 200}},  // no dead zone
      {{350, 200}, 1, 0, {350, 200}},          // exactly the range
      {{420, 200}, 1, 0, {350, 200}},          // beyond it: the knob stays on the circle
      {{400, 100}, 1, -1, {300 + 50 / std::sqrt(2.0f), 200 - 50 / std::sqrt(2.0f)}},  // diagonal
      {{300, 200}, 0, 0, {300, 200}},
  };
  for (const Case& c : cases) {
    TouchMove(0, c.finger);
    Frame();
    EXPECT_FLOAT_EQ(Axis("Horizontal"), c.h) << c.finger.x << "," << c.finger.y;
    EXPECT_FLOAT_EQ(Axis("Vertical"), c.v) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(KnobAt(stick).x, c.knob.x, 1e-3f);
    EXPECT_NEAR(KnobAt(stick).y, c.knob.y, 1e-3f);
  }
  TouchMove(0, {330, 230});
  Frame();
  Frame();  // a finger held still keeps its value
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 30.0f / 50);
}

TEST_F(TouchControlsTest, FloatingJoystickReturnsOrHoldsItsPlaceOnRelease) {
  for (const bool returnPos : {true, false}) {
    Joystick2& stick = FloatingStick();
    stick.returnPos = returnPos;
    stick.hide = true;
    Frame();
    EXPECT_FALSE(stick.joystick->gameObject().activeSelf());  // hidden while idle
    TouchDown(0, {300, 200});
    TouchMove(0, {300, 200});
    Frame();
    EXPECT_TRUE(stick.joystick->gameObject().activeSelf());
    TouchMove(0, {320, 180});
    Frame();
    EXPECT_NE(Axis("Horizontal"), 0);
    TouchUp(0, {320, 180});
    Frame();
    EXPECT_FALSE(stick.pointerDown);
    EXPECT_EQ(Axis("Horizontal"), 0);
    EXPECT_EQ(Axis("Vertical"), 0);
    EXPECT_FALSE(stick.joystick->gameObject().activeSelf());
    // Returning: both back at rest; holding: the knob is centred on the base where it was.
    const Vec2 expected = returnPos ? Vec2(100, 100) : Vec2(300, 200);
    EXPECT_EQ(stick.joystick->worldPosition(), expected) << returnPos;
    EXPECT_EQ(stick.border->worldPosition(), expected) << returnPos;
    stick.gameObject().SetActive(false);
  }
}

TEST_F(TouchControlsTest, FloatingJoystickAxesOptionsInversionAndCanvasScale) {
  canvas->constantScaleFactor = 2;
  Joystick2& stick = FloatingStick(Joystick2::AxisOption::OnlyHorizontal);
  stick.invertX = true;
  stick.sens = 2;
  registry().AddAxis("Vertical");
  Frame();
  EXPECT_FLOAT_EQ(stick.MovementRange, 100);  // twice the knob's 50 canvas units
  registry().SetAxis("Vertical", 0.25f);
  TouchDown(0, {300, 200});
  Frame();
  // Positions are placed on the canvas in canvas units: the area's corner is at (0, 0).
  EXPECT_EQ(stick.joystick->anchoredPosition, Vec2(150, 100));
  TouchMove(0, {350, 300});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Horizontal"), -1);  // 50 px of 100, times 2, inverted
  TouchUp(0, {350, 300});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0.25f);  // never written: not in use
}

TEST_F(TouchControlsTest, FloatingJoystickFollowsTheLastFingerOnly) {
  Joystick2& stick = FloatingStick();
  Frame();
  TouchDown(0, {100, 100});
  Frame();
  TouchDown(1, {300, 200});  // a second finger restarts it there
  Frame();
  EXPECT_EQ(stick.startPos, Vec2(300, 200));
  TouchMove(0, {150, 100});  // the first finger's drags no longer move it
  TouchMove(1, {325, 200});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.5f);
  TouchUp(0, {150, 100});
  Frame();
  EXPECT_TRUE(stick.pointerDown);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.5f);
  TouchUp(1, {325, 200});
  Frame();
  EXPECT_FALSE(stick.pointerDown);
  EXPECT_EQ(Axis("Horizontal"), 0);
}

TEST_F(TouchControlsTest, AnEngineAxisOfTheSameNameOverridesTheTouch) {
  Joystick2& stick = FloatingStick();
  stick.sens = 0.5f;
  Frame();
  TouchDown(0, {300, 200});
  TouchMove(0, {300, 200});
  Frame();
  TouchMove(0, {300, 250});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0.5f);
  InputEvent key;
  key.type = InputEvent::Type::KeyDown;
  key.key = KeyCode::S;
  input->Push(key);
  Frame();
  EXPECT_FLOAT_EQ(Axis("Vertical"), -0.5f);  // "Vertical" of the keys, times sens
  key.type = InputEvent::Type::KeyUp;
  input->Push(key);
  Frame();
  EXPECT_FLOAT_EQ(Axis("Vertical"), -0.5f);  // finger down and still: the last value stays
  TouchUp(0, {300, 250});
  Frame();
  EXPECT_EQ(Axis("Vertical"), 0);
}

TEST_F(TouchControlsTest, FixedJoystickTruncatesClampsAndHoldsAnAxis) {
  GameObject& knob = Box("Knob", canvasObject(), {100, 100, 40, 40});
  knob.GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
  auto& stick = knob.AddComponent<Joystick>();
  stick.MovementRange = 50;
  stick.holdX = true;
  Frame();
  ASSERT_EQ(stick.m_StartPos, Vec3(100, 100, 0));
  TouchDown(0, {100, 100});
  Frame();
  TouchMove(0, {110.7f, 40});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 10.0f / 50);  // 10.7 truncated to 10
  EXPECT_FLOAT_EQ(Axis("Vertical"), -1);            // clamped to the range
  EXPECT_EQ(knob.GetComponent<UiRect>()->worldPosition(), Vec2(110, 50));
  TouchUp(0, {110.7f, 40});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 10.0f / 50);  // held where released
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0);
  EXPECT_EQ(knob.GetComponent<UiRect>()->worldPosition(), Vec2(110, 100));
}

TEST_F(TouchControlsTest, SwipeLookAdoptsAFingerInItsZoneAndWritesItsDeltas) {
  GameObject& zone = Box("Zone", canvasObject(), {400, 0, 400, 600}, false);
  auto& look = engine.CreateObject("Look").AddComponent<SwipeLook>();
  look.zone = zone.GetComponent<UiRect>();
  look.horizontalAxisName = "Mouse X";
  look.verticalAxisName = "Mouse Y";
  look.CreateVirtualAxes();
  Frame();
  EXPECT_FALSE(look.IsPointInZone({400, 300}));  // the edge is outside
  EXPECT_TRUE(look.IsPointInZone({401, 300}));

  TouchDown(0, {200, 300});  // outside: not adopted
  Frame();
  EXPECT_TRUE(look.waitingTouches);
  TouchMove(0, {500, 300});  // moved into the zone: adopted, nothing written yet
  Frame();
  EXPECT_FALSE(look.waitingTouches);
  TouchMove(0, {510, 304});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Mouse X"), -10);  // right is negative unless inverted
  EXPECT_FLOAT_EQ(Axis("Mouse Y"), 4);
  Frame();
  EXPECT_FLOAT_EQ(Axis("Mouse X"), 0);  // held still

  look.invertX = true;
  look.invertY = true;
  look.sens = 0.5f;
  TouchDown(1, {600, 300});  // a second finger in the zone waits its turn
  TouchMove(0, {530, 300});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Mouse X"), 10);
  EXPECT_FLOAT_EQ(Axis("Mouse Y"), 2);
  TouchUp(0, {530, 300});
  Frame();  // still listed in the frame it ends
  TouchMove(1, {620, 300});
  Frame();  // gone: zero and waiting
  EXPECT_TRUE(look.waitingTouches);
  EXPECT_FLOAT_EQ(Axis("Mouse X"), 0);
  Frame();  // the other finger is adopted where it is now
  TouchMove(1, {640, 300});
  Frame();
  EXPECT_FLOAT_EQ(Axis("Mouse X"), 10);
}

TEST_F(TouchControlsTest, SwipeInputLivesFromItsDragEventToTheEndOfTheFrame) {
  GameObject& area = Box("Look Area", canvasObject(), {400, 0, 400, 600});
  auto& swipe = area.AddComponent<SwipeInput>();
  swipe.horizontalAxisName = "Mouse X";
  swipe.axesToUse = SwipeInput::AxisOption::OnlyHorizontal;
  swipe.sens = 0.5f;
  swipe.CreateVirtualAxes();
  // Reads the axis in the frame work, after the drag events and before the reset.
  struct Reader : Component {
    SN_COMPONENT(Reader, Component)
   public:
    float seen = 0;
    void Update() override { seen = InputManager::Instance(engine()).GetAxis("Mouse X"); }
  };
  auto& reader = engine.CreateObject("Reader").AddComponent<Reader>();
  TouchDown(0, {500, 300});
  Frame();
  TouchMove(0, {520, 300});
  Frame();
  EXPECT_FLOAT_EQ(reader.seen, -10);
  EXPECT_FLOAT_EQ(Axis("Mouse X"), 0);
  Frame();
  EXPECT_FLOAT_EQ(reader.seen, 0);
  swipe.ToogleInvertX(false);
  TouchMove(0, {500, 300});
  Frame();
  EXPECT_FLOAT_EQ(reader.seen, -10);
}

class UIButtonTest : public TouchControlsTest {
 protected:
  UIButton& Button(const std::string& name, ScreenRect r = {0, 0, 100, 100}) {
    GameObject& o = Box(name + " Button", canvasObject(), r);
    auto& b = o.AddComponent<UIButton>();
    b.btnName = name;
    return b;
  }
  struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
  };
  Seen Now(const std::string& name) {
    return {registry().GetButton(name), registry().GetButtonDown(name),
            registry().GetButtonUp(name)};
  }
  void Key(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    input->Push(e);
  }
};

TEST_F(UIButtonTest, AnEmptyNameTakesTheKeysName) {
  GameObject& o = Box("Jump Button", canvasObject(), {0, 0, 100, 100});
  auto& b = o.AddComponent<UIButton>();
  b.key = KeyCode::Space;
  Frame();
  EXPECT_EQ(b.btnName, "Space");
  EXPECT_EQ(registry().GetAxisId("Space"), -1);
  Key(KeyCode::Space, true);
  Frame();
  EXPECT_EQ(Now("Space"), (Seen{true, true, false}));
}

TEST_F(UIButtonTest, AFingerHoldsItAcrossFramesUntilItLiftsOrSlidesOff) {
  Button("Run");
  Frame();
  TouchDown(0, {50, 50});
  Frame();
  EXPECT_EQ(Now("Run"), (Seen{true, true, false}));
  Frame();
  Frame();
  EXPECT_EQ(Now("Run"), (Seen{true, false, false}));
  TouchUp(0, {50, 50});
  Frame();
  EXPECT_EQ(Now("Run"), (Seen{false, false, true}));

  TouchDown(1, {50, 50});
  Frame();
  TouchMove(1, {90, 50});  // still on it
  Frame();
  EXPECT_TRUE(Now("Run").held);
  TouchMove(1, {300, 50});  // slid off: released although the finger is still down
  Frame();
  EXPECT_EQ(Now("Run"), (Seen{false, false, true}));
  TouchUp(1, {300, 50});
  Frame();
  EXPECT_EQ(Now("Run"), (Seen{false, false, false}));
}

TEST_F(UIButtonTest, SeveralFingersAndTheKeyFoldIntoOneHold) {
  UIButton& b = Button("Action");
  b.key = KeyCode::E;
  Frame();
  TouchDown(0, {20, 50});
  TouchDown(1, {80, 50});
  Frame();
  TouchUp(0, {20, 50});
  Frame();
  EXPECT_TRUE(Now("Action").held);  // the other finger still holds it
  Key(KeyCode::E, true);
  TouchUp(1, {80, 50});
  Frame();
  Frame();
  EXPECT_EQ(Now("Action"), (Seen{true, false, false}));  // the key holds it on
  Key(KeyCode::E, false);
  Frame();
  EXPECT_EQ(Now("Action"), (Seen{false, false, true}));
}

TEST_F(UIButtonTest, AQuickTapPressesForOneFrameAndDisablingReleases) {
  UIButton& b = Button("Use");
  Frame();
  Tap({50, 50}, 2);  // down and up between two frames
  EXPECT_EQ(Now("Use"), (Seen{true, true, false}));
  Frame();
  EXPECT_EQ(Now("Use"), (Seen{false, false, true}));

  TouchDown(0, {50, 50});
  Frame();
  b.gameObject().SetActive(false);  // a hidden button lets go
  Frame();
  EXPECT_EQ(Now("Use"), (Seen{false, false, true}));
}

TEST_F(UIButtonTest, AButtonHeldWhileItsSceneUnloadsLeavesNoRegistryBehind) {
  // On a canvas made after the registry, so the registry goes first when the scene unloads.
  GameObject& late = engine.CreateObject("Late Canvas");
  late.AddComponent<Canvas>();
  Box("Quit Button", late, {0, 0, 100, 100}).AddComponent<UIButton>().btnName = "Quit";
  Frame();
  TouchDown(0, {50, 50});
  Frame();
  ASSERT_TRUE(Now("Quit").held);
  engine.CreateEmptyScene("Next");  // the registry goes first, then the held button
  EXPECT_EQ(engine.FindObjectOfType<InputManager>(), nullptr);
  Frame();
  Frame();
}

TEST_F(TouchControlsTest, ThreeFingersOnThreeControlsAtOnce) {
  GameObject& look = Box("Look Area", canvasObject(), {0, 0, 800, 600});
  auto& swipe = look.AddComponent<SwipeInput>();
  swipe.horizontalAxisName = "Mouse X";
  swipe.axesToUse = SwipeInput::AxisOption::OnlyHorizontal;
  swipe.CreateVirtualAxes();
  FloatingStick();
  GameObject& jump = Box("Jump", canvasObject(), {650, 50, 100, 100});
  jump.AddComponent<UIButton>().btnName = "Jump";
  Frame();

  TouchDown(0, {200, 150});  // joystick
  TouchDown(1, {500, 400});  // look area
  TouchDown(2, {700, 100});  // button
  Frame();
  TouchMove(0, {200, 190});
  TouchMove(1, {480, 400});
  TouchMove(2, {710, 110});  // a wobble on the button turns nothing
  Frame();
  EXPECT_FLOAT_EQ(Axis("Vertical"), 40.0f / 50);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0);
  EXPECT_TRUE(registry().GetButton("Jump"));
  // The look value was written by finger 1 alone, then reset at the end of the frame.
  TouchMove(1, {470, 400});
  struct Reader : Component {
    SN_COMPONENT(Reader, Component)
   public:
    float seen = 0;
    void Update() override { seen = InputManager::Instance(engine()).GetAxis("Mouse X"); }
  };
  auto& reader = engine.CreateObject("Reader").AddComponent<Reader>();
  Frame();
  EXPECT_FLOAT_EQ(reader.seen, 10);
  TouchUp(1, {470, 400});  // lifting one finger leaves the other two alone
  Frame();
  EXPECT_FLOAT_EQ(Axis("Vertical"), 40.0f / 50);
  EXPECT_TRUE(registry().GetButton("Jump"));
  TouchUp(0, {200, 190});
  TouchUp(2, {710, 110});
  Frame();
  Frame();
  EXPECT_EQ(Axis("Vertical"), 0);
  EXPECT_FALSE(registry().GetButton("Jump"));
}

TEST_F(TouchControlsTest, AxisButtonsRampWhileHeldAndDecayAfter) {
  GameObject& up = Box("Up", canvasObject(), {0, 0, 100, 100});
  GameObject& down = Box("Down", canvasObject(), {200, 0, 100, 100});
  auto& axis = up.AddComponent<AxisControllerUIButton>();
  axis.axisName = "Turn";
  auto& minus = down.AddComponent<AxisControllerUIButton>();
  minus.axisName = "Turn";
  minus.sens = -1;  // only an input: drives the axis down
  axis.positive = &axis;
  axis.negative = &minus;
  Frame();
  TouchDown(0, {50, 50});
  for (int i = 0; i < 30; ++i)
    Frame();  // half a second held
  EXPECT_NEAR(Axis("Turn"), 0.5f, 1e-4f);
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_FLOAT_EQ(Axis("Turn"), 1);  // stops at the top of the range
  TouchDown(1, {250, 50});           // both held: only the positive one counts
  Frame();
  EXPECT_FLOAT_EQ(Axis("Turn"), 1);
  TouchUp(0, {50, 50});
  Frame();
  EXPECT_NEAR(Axis("Turn"), 1 - 1.0f / 60, 1e-4f);  // now driven down
  TouchUp(1, {250, 50});
  const float before = Axis("Turn");
  Frame();
  EXPECT_NEAR(Axis("Turn"), before / 2, 1e-5f);  // grav 1 halves it every frame
  Frame();
  EXPECT_NEAR(Axis("Turn"), before / 4, 1e-5f);
}

TEST_F(TouchControlsTest, AxisControllerRampsByKeyPairs) {
  auto& keys = engine.CreateObject("Keys").AddComponent<AxisController>();
  keys.axisName = "Turn";
  keys.range = {-1, 1};
  keys.sens = 2;
  keys.grav = 1;
  keys.keys = {KeyCode::Q, KeyCode::E, KeyCode::J, KeyCode::L};  // pairs (Q, E) and (J, L)
  Frame();
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = KeyCode::L;
  input->Push(e);
  for (int i = 0; i < 15; ++i)
    Frame();
  // Pair (J, L) steps down by 2/60 a frame, then pair (Q, E) halves the value: a small level.
  const float level = Axis("Turn");
  EXPECT_LT(level, 0);
  EXPECT_GT(level, -0.1f);
  e.type = InputEvent::Type::KeyUp;
  input->Push(e);
  Frame();
  EXPECT_NEAR(Axis("Turn"), level / 4, 1e-5f);  // no key: decayed once per pair
}

TEST_F(TouchControlsTest, ControlsWithoutAnAxisNameRemoveThemselves) {
  auto& keys = engine.CreateObject("Keys").AddComponent<AxisController>();
  auto& button = Box("B", canvasObject(), {0, 0, 10, 10}).AddComponent<AxisControllerUIButton>();
  Frame();
  Frame();
  EXPECT_EQ(engine.Find("Keys")->GetComponent<AxisController>(), nullptr);
  EXPECT_EQ(engine.Find("B")->GetComponent<AxisControllerUIButton>(), nullptr);
  EXPECT_TRUE(registry().axes.empty());
  (void)keys;
  (void)button;
}

TEST_F(TouchControlsTest, ScrollbarMapsThroughItsDeadZoneAndTints) {
  GameObject& bar = Box("Bar", canvasObject(), {0, 0, 300, 40});
  auto& map = bar.AddComponent<AxisControllerScrollbar>();
  map.axis = "Speed";
  map.deadZone = 0.2f;
  map.zeroColor = Color{0.5f, 0.5f, 0.5f, 0.8f};
  Frame();
  const UiImage& bg = *bar.GetComponent<UiImage>();
  EXPECT_EQ(bg.color, map.zeroColor);
  const std::pair<float, float> cases[] = {{0.55f, 0}, {1, 1}, {0, -1}, {0.8f, 0.5f}, {0.5f, 0}};
  for (const auto& [value, axis] : cases) {
    map.HandleInput(value);
    EXPECT_NEAR(Axis("Speed"), axis, 1e-5f) << value;
  }
  map.HandleInput(1);
  EXPECT_EQ(bg.color, (Color{1, 0, 0, 0.8f}));
  map.HandleInput(0);
  EXPECT_EQ(bg.color, (Color{0, 0, 1, 0.8f}));
  map.deadZone = 1;  // would divide by zero
  map.HandleInput(1);
  EXPECT_TRUE(std::isfinite(Axis("Speed")));
}

}  // namespace
}  // namespace sn::testing
