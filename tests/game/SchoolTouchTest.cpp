// The School's touch layout: on phone screens of three shapes the controls stay clear of the
// notebook counter, the item slots, the stamina bar, the jump-rope screen and each other; and in
// the real School a finger on the joystick walks, a swipe on the look area turns, the buttons
// press their names, a key and a finger on one button never undo each other, three fingers work
// at once, and the rope game jumps by the one Jump button.

#include <cmath>

#include "GameCoreFixture.h"
#include "game/player/CameraScript.h"
#include "game/player/PlayerScript.h"
#include "input/Joystick2.h"
#include "input/UIButton.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEventTrigger.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace sn {
namespace {

const char* const kButtons[] = {"Action", "Use", "Look Behind", "Jump", "Run", "Pause"};

class SchoolTouchTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    engine->SetSceneList({{"School", "scenes/School.json"}, {"MainMenu", "scenes/MainMenu.json"}});
    ASSERT_TRUE(engine->LoadSceneNow("School")) << engine->lastLoadError();
    Frames(2);
  }
  ScreenRect Rect(const std::string& path) {
    GameObject* o = engine->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<UiRect>()->screenRect() : ScreenRect{};
  }
  static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
  static Vec2 Centre(const ScreenRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  void Touch(InputEvent::Type type, int finger, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.finger = finger;
    e.position = at;
    device().Push(e);
  }
  void Key(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    device().Push(e);
  }
  Joystick2& Stick() { return *engine->Find("/HUD/Move Area")->GetComponent<Joystick2>(); }
  Vec2 ButtonAt(const std::string& name) { return Centre(Rect("/HUD/Touch Buttons/" + name)); }
  PlayerScript& Player() { return *engine->Find("/Game/Player")->GetComponent<PlayerScript>(); }
};

TEST_F(SchoolTouchTest, TheLayoutKeepsClearOfTheHudOnEveryPhoneShape) {
  RenderService* render = engine->GetService<RenderService>();
  const Vec2 screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {2400, 1080}, {800, 600}};
  for (const Vec2 screen : screens) {
    const std::string shown = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    render->SetWindowSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Frames(1);
    // Each control, with the joystick's base where the highest touch of its area puts it.
    std::vector<std::pair<std::string, ScreenRect>> controls;
    for (const char* name : kButtons)
      controls.emplace_back(name, Rect(std::string("/HUD/Touch Buttons/") + name + " Button"));
    const ScreenRect area = Rect("/HUD/Move Area");
    const float base = Rect("/HUD/Move Area/Base").height;
    controls.emplace_back("Joystick",
                          ScreenRect{area.x, area.y, area.width, area.height + base / 2});
    const std::pair<std::string, ScreenRect> hud[] = {
        {"notebook counter", Rect("/HUD/Notebooks")},
        {"stamina bar", Rect("/HUD/Stamina")},
        {"item slots", Rect("/HUD/Items")},
    };
    for (size_t i = 0; i < controls.size(); ++i) {
      const auto& [name, r] = controls[i];
      EXPECT_GE(r.x + r.width, 0) << shown << " " << name;
      EXPECT_LE(r.x + r.width, screen.x) << shown << " " << name;
      EXPECT_LE(r.y + r.height, screen.y) << shown << " " << name;
      for (const auto& [piece, p] : hud)
        EXPECT_FALSE(Overlap(r, p)) << shown << ": " << name << " covers the " << piece;
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(r, controls[j].second))
            << shown << ": " << name << " covers " << controls[j].first;
    }
  }
}

TEST_F(SchoolTouchTest, AFingerOnTheJoystickWalksAndASwipeTurns) {
  const Vec3 start = Player().transform().position();
  const float yaw = math::ToEuler(Player().playerRotation).y;
  const Vec2 rest = Stick().joystick->worldPosition();
  Touch(InputEvent::Type::TouchDown, 1, rest);
  Touch(InputEvent::Type::TouchDown, 2, {640, 400});
  Frames(1);
  const float range = Stick().MovementRange;
  Touch(InputEvent::Type::TouchMove, 1, rest + Vec2(0, range));
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 1);
  Touch(InputEvent::Type::TouchMove, 2, {690, 400});  // 50 px right turns right
  Frames(30);
  const float turned = math::DeltaAngle(yaw, math::ToEuler(Player().playerRotation).y);
  EXPECT_GT(turned, 5);
  EXPECT_GT(math::Distance(Player().transform().position(), start), 1.0f);
  Touch(InputEvent::Type::TouchUp, 1, rest + Vec2(0, range));
  Frames(1);
  EXPECT_EQ(input().GetAxis("Vertical"), 0);
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);  // the look finger rests
}

TEST_F(SchoolTouchTest, TheMouseActingAsAFingerDrivesTheJoystick) {
  device().SetMouseAsTouch(true);
  Frames(1);
  const Vec2 rest = Stick().joystick->worldPosition();
  for (const auto& [type, at] : {std::pair{InputEvent::Type::MouseMove, rest},
                                 std::pair{InputEvent::Type::MouseDown, rest}}) {
    InputEvent e;
    e.type = type;
    e.position = at;
    device().Push(e);
  }
  Frames(1);
  InputEvent drag;
  drag.type = InputEvent::Type::MouseMove;
  drag.position = rest + Vec2(0, Stick().MovementRange / 2);
  device().Push(drag);
  Frames(1);
  EXPECT_NEAR(input().GetAxis("Vertical"), 0.5f, 1e-4f);
  EXPECT_FALSE(device().cursorLocked());
}

TEST_F(SchoolTouchTest, ButtonsPressTheirNamesAndKeysFoldWithFingers) {
  for (const char* name : {"Run", "Jump", "Look Behind", "Action", "Use"}) {
    Touch(InputEvent::Type::TouchDown, 3, ButtonAt(std::string(name) + " Button"));
    Frames(1);
    EXPECT_TRUE(input().GetButtonDown(name)) << name;
    Touch(InputEvent::Type::TouchUp, 3, ButtonAt(std::string(name) + " Button"));
    Frames(1);
    EXPECT_FALSE(input().GetButton(name)) << name;
  }
  // Shift held, then a finger taps Run and lifts: the key still holds it.
  Key(KeyCode::LeftShift, true);
  Frames(1);
  Touch(InputEvent::Type::TouchDown, 3, ButtonAt("Run Button"));
  Frames(1);
  Touch(InputEvent::Type::TouchUp, 3, ButtonAt("Run Button"));
  Frames(2);
  EXPECT_TRUE(input().GetButton("Run"));
  Key(KeyCode::LeftShift, false);
  Frames(1);
  EXPECT_FALSE(input().GetButton("Run"));
  // The walking keys come through the joystick.
  Key(KeyCode::W, true);
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 1);
  Key(KeyCode::W, false);
  Frames(1);
  EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0);
}

TEST_F(SchoolTouchTest, PauseAndQuitByTouch) {
  Touch(InputEvent::Type::TouchDown, 4, ButtonAt("Pause Button"));
  Touch(InputEvent::Type::TouchUp, 4, ButtonAt("Pause Button"));
  Frames(2);
  ASSERT_EQ(engine->time().timeScale(), 0);
  // The overlay's own buttons: Resume presses "Pause" again.
  const Vec2 resume = Centre(Rect("/HUD/Pause Menu/Panel/Resume"));
  Touch(InputEvent::Type::TouchDown, 4, resume);
  Touch(InputEvent::Type::TouchUp, 4, resume);
  Frames(2);
  EXPECT_EQ(engine->time().timeScale(), 1);
  // Paused again, Quit leaves for the main menu.
  Touch(InputEvent::Type::TouchDown, 4, ButtonAt("Pause Button"));
  Touch(InputEvent::Type::TouchUp, 4, ButtonAt("Pause Button"));
  Frames(3);
  const Vec2 quit = Centre(Rect("/HUD/Pause Menu/Panel/Quit"));
  Touch(InputEvent::Type::TouchDown, 4, quit);
  Touch(InputEvent::Type::TouchUp, 4, quit);
  Frames(3);
  EXPECT_EQ(engine->activeScene()->name(), "MainMenu");
}

TEST_F(SchoolTouchTest, ThreeFingersAtOnceEachReachOnlyTheirControl) {
  const Vec2 rest = Stick().joystick->worldPosition();
  Touch(InputEvent::Type::TouchDown, 1, rest);
  Touch(InputEvent::Type::TouchDown, 2, {640, 400});
  Touch(InputEvent::Type::TouchDown, 3, ButtonAt("Run Button"));
  Frames(1);
  const float range = Stick().MovementRange;
  Touch(InputEvent::Type::TouchMove, 1, rest + Vec2(range / 2, 0));
  Frames(1);
  EXPECT_NEAR(input().GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_EQ(input().GetAxis("Vertical"), 0);
  EXPECT_TRUE(input().GetButton("Run"));
  const float yaw = math::ToEuler(Player().playerRotation).y;
  Touch(InputEvent::Type::TouchMove, 2, {600, 400});  // the swipe turns; the others hold on
  Frames(1);
  EXPECT_LT(math::DeltaAngle(yaw, math::ToEuler(Player().playerRotation).y), -1);
  EXPECT_NEAR(input().GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_TRUE(input().GetButton("Run"));
  Touch(InputEvent::Type::TouchUp, 3, ButtonAt("Run Button"));
  Frames(2);
  EXPECT_FALSE(input().GetButton("Run"));
  EXPECT_NEAR(input().GetAxis("Horizontal"), 0.5f, 1e-4f);
}

// The rope screen leaves "Jump" to its one writer, the round Jump button: the screen takes no
// touches and lies under the controls, its title and count clear of every one of them, and a
// finger or Space on that button hops the camera on every screen shape.
TEST_F(SchoolTouchTest, TheRopeGameJumpsByTheOneJumpButtonOnEveryShape) {
  Player().ActivateJumpRope();  // the girl's catch opens the screen
  GameObject& rope = *engine->Find("/HUD/Jump Rope");
  std::vector<std::string> writers;
  for (UIButton* b : engine->FindObjectsOfType<UIButton>(true))
    if (b->btnName == "Jump") writers.push_back(b->gameObject().name());
  EXPECT_EQ(writers, std::vector<std::string>{"Jump Button"});
  EXPECT_TRUE(rope.GetComponentsInChildren<UiEventTrigger>(true).empty());
  for (UiGraphic* g : rope.GetComponentsInChildren<UiGraphic>(true))
    EXPECT_FALSE(g->raycastTarget) << g->gameObject().name() << " takes touches";
  EXPECT_LT(rope.transform().siblingIndex(),
            engine->Find("/HUD/Touch Buttons")->transform().siblingIndex());
  EXPECT_LT(rope.transform().siblingIndex(),
            engine->Find("/HUD/Move Area")->transform().siblingIndex());

  CameraScript& camera = *engine->Find("/Game/Main Camera")->GetComponent<CameraScript>();
  RenderService* render = engine->GetService<RenderService>();
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{2340, 1080}, Vec2{1024, 768}}) {
    const std::string shown = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    render->SetWindowSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Frames(1);
    const ScreenRect base = Rect("/HUD/Move Area/Base");
    for (const char* piece : {"Title", "Count", "Hint"}) {
      const ScreenRect r = Rect(std::string("/HUD/Jump Rope/") + piece);
      EXPECT_FALSE(Overlap(r, base)) << shown << ": the rope's " << piece << " covers the joystick";
      for (const char* name : kButtons) {
        EXPECT_FALSE(Overlap(r, Rect(std::string("/HUD/Touch Buttons/") + name + " Button")))
            << shown << ": the rope's " << piece << " covers " << name;
      }
    }
    const Vec2 jump = ButtonAt("Jump Button");
    Touch(InputEvent::Type::TouchDown, 5, jump);
    Frames(1);
    EXPECT_TRUE(input().GetButtonDown("Jump")) << shown;
    Touch(InputEvent::Type::TouchUp, 5, jump);
    Frames(2);
    EXPECT_GT(camera.jumpHeight, 0) << shown << ": the finger's press hops the camera";
    Frames(60);  // the hop lands
    Key(KeyCode::Space, true);
    Frames(1);
    EXPECT_TRUE(input().GetButtonDown("Jump")) << shown << ": Space";
    Key(KeyCode::Space, false);
    Frames(60);
  }
}

}  // namespace
}  // namespace sn
