/*
 * Checks which renderers a camera can see and how it converts between world and screen. The
 * fixture sets up one tagged camera at the origin looking along +Z, and the tests place boxes or a
 * sprite around it, turn it, or switch parts off. IsVisibleFrom asks about one given camera, while
 * isVisible is satisfied by any active one. No frame is run, so changes to transforms and flags
 * must take effect on the next query.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace sn {
namespace {

class VisibilityTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    GameObject& camObject = engine.CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    camera = &camObject.AddComponent<Camera>();
    // Brought to a known distance, since the table below places boxes on and beyond the far plane.
    camera->farClipPlane = 500;
  }
  // The default mesh is one unit wide, so scale is the box's full size: position 500 with scale 4
  // spans 498 to 502 in depth.
  MeshRenderer& Box(Vec3 position, Vec3 scale = Vec3(1)) {
    GameObject& o = engine.CreateObject("Box");
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(scale);
    return o.AddComponent<MeshRenderer>();
  }
  Camera* camera = nullptr;
};

TEST_F(VisibilityTest, BoxesInFrontBehindBesideAndBeyondTheFrustum) {
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 scale;
    bool visible;
  };
  // Camera at the origin looking along +Z; 60 degrees vertical field at 16:9.
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, Vec3(1), true},
      {"behind", {0, 0, -10}, Vec3(1), false},
      {"far to the right", {100, 0, 10}, Vec3(1), false},
      // The half width of the view is 10.26 at distance 10 and 10.77 at 10.5.
      {"just inside the right edge", {10.5f, 0, 10}, Vec3(1), true},
      {"just outside the right edge", {11.3f, 0, 10}, Vec3(1), false},
      {"far above", {0, 50, 10}, Vec3(1), false},
      {"beyond the far plane", {0, 0, 600}, Vec3(1), false},
      {"straddling the far plane", {0, 0, 500}, Vec3(4), true},
      {"around the camera", {0, 0, 0}, Vec3(2), true},
      {"a long wall behind but reaching forward", {0, 0, -10}, {1, 1, 30}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshRenderer& r = Box(c.position, c.scale);
    EXPECT_EQ(r.IsVisibleFrom(*camera), c.visible);
    // With a single camera in the scene both questions must have the same answer.
    EXPECT_EQ(r.isVisible(), c.visible);
    // Takes the renderer with it, so r must not be used after this.
    engine.DestroyImmediate(r.gameObject());
  }
}

TEST_F(VisibilityTest, TurningTheCameraChangesWhatItSees) {
  MeshRenderer& behind = Box({0, 0, -10});
  MeshRenderer& right = Box({10, 0, 0});
  EXPECT_FALSE(behind.isVisible());
  // Half a turn about the vertical axis faces -Z. The box on the right is then directly to the
  // side, well outside the field of view.
  camera->transform().SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(behind.isVisible());
  EXPECT_FALSE(right.isVisible());
  camera->transform().SetEulerAngles({0, 90, 0});  // yaw +90 turns forward toward +X
  EXPECT_TRUE(right.isVisible());
  EXPECT_FALSE(behind.isVisible());
}

TEST_F(VisibilityTest, DisabledRenderersAndInactiveCamerasSeeNothing) {
  MeshRenderer& r = Box({0, 0, 10});
  ASSERT_TRUE(r.isVisible());
  r.SetEnabled(false);
  EXPECT_FALSE(r.isVisible());
  EXPECT_FALSE(r.IsVisibleFrom(*camera));
  r.SetEnabled(true);
  r.gameObject().SetActive(false);
  EXPECT_FALSE(r.isVisible());
  r.gameObject().SetActive(true);

  camera->SetEnabled(false);
  EXPECT_FALSE(r.isVisible());
  // Asking about the disabled camera by name does not get round the rule: it sees nothing, even
  // with the box straight ahead.
  EXPECT_FALSE(r.IsVisibleFrom(*camera));
  camera->SetEnabled(true);
  camera->gameObject().SetActive(false);
  EXPECT_FALSE(r.isVisible());
  // An inactive camera is not offered as the main one although it still has the tag, so callers
  // must be ready for null.
  EXPECT_EQ(Camera::Main(engine), nullptr);

  // A second, active camera looking the right way is enough.
  GameObject& other = engine.CreateObject("Security Camera");
  // Neither the tag nor the name of a main camera is set here, so visibility cannot depend on
  // Camera::Main alone.
  other.AddComponent<Camera>();
  EXPECT_TRUE(r.isVisible());
}

TEST_F(VisibilityTest, ChildRenderersUseTheirWorldPlacement) {
  GameObject& parent = engine.CreateObject("Character");
  GameObject& child = engine.CreateObject("Figure");
  child.transform().SetParent(&parent.transform());
  // Set after parenting, so the offset is measured from the parent. Moving the parent then puts
  // the sprite at (0, 1, -20) and later at (0, 1, 20), with its local position unchanged.
  child.transform().SetLocalPosition({0, 1, 0});
  auto& sprite = child.AddComponent<SpriteRenderer>();
  parent.transform().SetPosition({0, 0, -20});
  EXPECT_FALSE(sprite.isVisible());
  parent.transform().SetPosition({0, 0, 20});
  EXPECT_TRUE(sprite.isVisible());
  // Turned edge-on a flat sprite still has bounds in view (the box is thin, not empty).
  child.transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(sprite.isVisible());
}

TEST_F(VisibilityTest, MainCameraPrefersTheTagThenTheName) {
  // Has the same name as the fixture's camera but no tag, so only the tag can decide the first
  // check.
  GameObject& named = engine.CreateObject("Main Camera");
  Camera& byName = named.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), camera);  // tagged wins
  camera->gameObject().SetTag("Untagged");
  // The old camera must lose its name as well as its tag, otherwise two cameras would match by
  // name.
  camera->gameObject().SetName("Other");
  EXPECT_EQ(Camera::Main(engine), &byName);
}

TEST_F(VisibilityTest, ScreenPointsAndRaysAgree) {
  const Vec3 world{3, 2, 15};
  // On a 1280 x 720 screen this lands near (764.7, 443.1). The z value is the depth along the view
  // direction, not a pixel value.
  const Vec3 screen = camera->WorldToScreenPoint(world);
  EXPECT_GT(screen.x, 640);  // right of centre
  EXPECT_GT(screen.y, 360);  // above centre (y up)
  EXPECT_NEAR(screen.z, 15, 1e-3);
  const CameraRay ray = camera->ScreenPointToRay({screen.x, screen.y});
  const Vec3 toPoint = glm::normalize(world - ray.origin);
  // Unit vectors have a dot product of 1 only when they point the same way, so the ray through the
  // pixel must pass through the original point.
  EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1.0f, 1e-4f);
  const CameraRay centre = camera->ScreenPointToRay({640, 360});
  EXPECT_NEAR(centre.direction.z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace sn
