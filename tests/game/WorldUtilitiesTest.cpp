// World utilities: Billboard, Rotate, RenderersEnables and RemoveAll.

#include "GameCoreFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "util/Billboard.h"
#include "util/RemoveAll.h"
#include "util/RenderersEnables.h"
#include "util/Rotate.h"

namespace sn {
namespace {

// The billboard test without a camera relies on this scene starting with no main camera, so a test
// that needs one has to create it.
class WorldUtilitiesTest : public GameCoreFixture {
 protected:
  void SetUp() override { NewScene(); }
};

TEST_F(WorldUtilitiesTest, ABillboardFacesTheWayTheMainCameraLooksAndFollowsItsRoll) {
  GameObject& cameraObject = engine->CreateObject("Main Camera");
  cameraObject.AddComponent<Camera>();
  GameObject& sprite = engine->CreateObject("Sprite");
  sprite.transform().SetPosition(Vec3(4, 1, 9));
  Billboard& billboard = sprite.AddComponent<Billboard>();
  const Vec3 angles[] = {{0, 0, 0}, {0, 135, 0}, {20, 250, 0}, {0, 40, 30}};
  for (const Vec3& a : angles) {
    cameraObject.transform().SetEulerAngles(a);
    Frames(1);
    // Whole rotations are compared, not just view directions. In the last case a sprite that
    // copied only pitch and yaw would be 30 degrees off, far beyond the 0.05 limit.
    EXPECT_LT(math::Angle(sprite.transform().rotation(), cameraObject.transform().rotation()),
              0.05f)
        << a.x << " " << a.y << " " << a.z;
  }
  // The test never assigns m_Camera, so a set value shows that the billboard found the main camera
  // by itself.
  EXPECT_TRUE(billboard.m_Camera);
}

// With the camera still, whatever turns the sprite (its parent, a script, another camera to
// face) is made good at the next frame.
TEST_F(WorldUtilitiesTest, ABillboardFacesTheCameraAgainAfterAnythingElseTurnedIt) {
  GameObject& cameraObject = engine->CreateObject("Main Camera");
  cameraObject.AddComponent<Camera>();
  cameraObject.transform().SetEulerAngles(Vec3(10, 30, 0));
  GameObject& parent = engine->CreateObject("Parent");
  GameObject& sprite = engine->CreateObject("Sprite");
  sprite.transform().SetParent(&parent.transform());
  sprite.transform().SetPosition(Vec3(4, 1, 9));
  Billboard& billboard = sprite.AddComponent<Billboard>();
  GameObject& other = engine->CreateObject("Other Camera");
  Camera& otherCamera = other.AddComponent<Camera>();
  other.transform().SetEulerAngles(Vec3(0, 200, 15));
  // Angle between the sprite's and a camera's rotation. It captures the sprite by reference and
  // reads it anew at each call, so it has to be called after the frame under test.
  const auto facing = [&](const GameObject& camera) {
    return math::Angle(sprite.transform().rotation(), camera.transform().rotation());
  };
  Frames(1);
  EXPECT_LT(facing(cameraObject), 0.05f);
  // The camera does not move here, but the child's world rotation swings by 90 degrees with its
  // parent. A billboard that wrote its rotation only when the camera changed would fail this
  // check.
  parent.transform().SetEulerAngles(Vec3(0, 90, 0));
  Frames(1);
  EXPECT_LT(facing(cameraObject), 0.05f) << "the parent turned";
  sprite.transform().SetEulerAngles(Vec3(0, 0, 45));
  Frames(1);
  EXPECT_LT(facing(cameraObject), 0.05f) << "the sprite itself turned";
  // The two cameras differ widely, (10, 30, 0) against (0, 200, 15), so a billboard still
  // following the first one cannot pass.
  billboard.m_Camera = &otherCamera;
  Frames(1);
  EXPECT_LT(facing(other), 0.05f) << "another camera to face";
}

TEST_F(WorldUtilitiesTest, ABillboardWithoutACameraStaysAsItIs) {
  GameObject& sprite = engine->CreateObject("Sprite");
  sprite.transform().SetEulerAngles(Vec3(0, 45, 0));
  sprite.AddComponent<Billboard>();
  // Two frames, so that both the first frame and a later one get the chance to turn the sprite by
  // mistake.
  Frames(2);
  EXPECT_NEAR(sprite.transform().eulerAngles().y, 45, 1e-3);
}

TEST_F(WorldUtilitiesTest, RotateSpinsClockwiseInUnscaledTimeAlsoWhilePaused) {
  GameObject& spinner = engine->CreateObject("Spinner");
  spinner.AddComponent<Rotate>();
  // At scale 0 scaled time stands still, so the turn checked below can only come from unscaled
  // time.
  engine->time().SetTimeScale(0);
  Frames(30);  // half a second: -30 degrees about z
  // The angle reads back within 0 to 360, so -30 becomes 330. A counter-clockwise spin would give
  // 30.
  EXPECT_NEAR(spinner.transform().eulerAngles().z, 330, 1e-2);
}

TEST_F(WorldUtilitiesTest, RenderersEnablesSwitchesActiveRenderersOnly) {
  GameObject& root = engine->CreateObject("Root");
  SpriteRenderer& own = root.AddComponent<SpriteRenderer>();
  RenderersEnables& switcher = root.AddComponent<RenderersEnables>();
  GameObject& shown = engine->CreateObject("Shown");
  shown.transform().SetParent(&root.transform());
  SpriteRenderer& child = shown.AddComponent<SpriteRenderer>();
  GameObject& hidden = engine->CreateObject("Hidden");
  hidden.transform().SetParent(&root.transform());
  SpriteRenderer& inactive = hidden.AddComponent<SpriteRenderer>();
  // Deactivating the object leaves its renderer's own enabled flag at true, and that flag is what
  // the check after Disable reads.
  hidden.SetActive(false);

  // Disable is reached by name and Enable by a direct call. The true result shows that the message
  // found a receiver.
  EXPECT_TRUE(root.SendMessage("Disable"));
  EXPECT_FALSE(own.enabled());
  EXPECT_FALSE(child.enabled());
  EXPECT_TRUE(inactive.enabled());  // left as it was
  switcher.Enable();
  EXPECT_TRUE(own.enabled());
  EXPECT_TRUE(child.enabled());
}

TEST_F(WorldUtilitiesTest, RemoveAllKeepsOnlyTransformsUiRectsAndCollidersOfActiveParts) {
  GameObject& root = engine->CreateObject("Root");
  root.AddComponent<BoxCollider>();
  root.AddComponent<SpriteRenderer>();
  root.AddComponent<RemoveAll>();
  GameObject& part = engine->CreateObject("Part");
  part.transform().SetParent(&root.transform());
  part.AddComponent<Rotate>();
  part.AddComponent<BoxCollider>();
  // A UI child keeps its rectangle, the UI counterpart of the transform.
  GameObject& label = engine->CreateObject("Label");
  label.transform().SetParent(&root.transform());
  UiRect& rect = label.AddComponent<UiRect>();
  rect.anchoredPosition = Vec2(40, -20);
  label.AddComponent<UiText>();
  // An inactive child is left as it is.
  GameObject& asleep = engine->CreateObject("Asleep");
  asleep.transform().SetParent(&root.transform());
  asleep.AddComponent<Rotate>();
  asleep.SetActive(false);

  // No frame runs between this call and the checks, so the components must be gone by the time the
  // message returns, not at the end of a frame.
  EXPECT_TRUE(root.SendMessage("Remove"));
  EXPECT_EQ(root.GetComponents<Component>().size(), 2u);  // Transform, BoxCollider
  EXPECT_EQ(part.GetComponents<Component>().size(), 2u);
  // The remover sits on an object it strips, so it goes as well, during its own call.
  EXPECT_EQ(root.GetComponent<RemoveAll>(), nullptr);
  EXPECT_EQ(label.GetComponent<UiText>(), nullptr);
  // The same address proves that the rectangle was kept rather than replaced. The assertion ends
  // the test on a mismatch, because the next line reads through rect, which would then refer to a
  // destroyed component.
  ASSERT_EQ(label.GetComponent<UiRect>(), &rect);
  EXPECT_EQ(rect.anchoredPosition, Vec2(40, -20));
  EXPECT_NE(asleep.GetComponent<Rotate>(), nullptr);
  // Runs the engine once over the stripped objects, so that a leftover use of a removed component
  // has a chance to show.
  Frames(1);
}

}  // namespace
}  // namespace sn
