// The School's 3D view and HUD follow the screen when its size changes (a resize of the
// headless screen, handed to the device input as a window's resize event would be).

#include <cmath>

#include "GameCoreFixture.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace sn {
namespace {

class SchoolScreenSizeTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    engine->SetSceneList({{"School", "scenes/School.json"}});
    ASSERT_TRUE(engine->LoadSceneNow("School")) << engine->lastLoadError();
    render = engine->GetService<RenderService>();
    Frames(2);
  }
  const UiRect& Rect(const std::string& path) {
    GameObject* o = engine->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<UiRect>();
  }
  RenderService* render = nullptr;
};

TEST_F(SchoolScreenSizeTest, CameraAndHudFollowEveryNewScreenSize) {
  const Vec2 sizes[] = {{1000, 800}, {1920, 1080}, {640, 360}, {720, 1280}};
  for (const Vec2 size : sizes) {
    const std::string shown = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    render->SetWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Frames(1);
    ASSERT_EQ(render->screenSize(), size) << shown;
    EXPECT_EQ(device().screenSize(), size) << shown;

    const Camera* camera = Camera::Main(*engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->aspect(), size.x / size.y) << shown;
    const Transform& eye = camera->transform();
    const Vec3 ahead = camera->WorldToScreenPoint(eye.position() + eye.forward() * 10.0f);
    EXPECT_NEAR(ahead.x, size.x / 2, 0.5f) << shown;
    EXPECT_NEAR(ahead.y, size.y / 2, 0.5f) << shown;

    // The HUD scales with the screen (reference 1280x720, width and height weighed equally).
    const Canvas& hud = *engine->Find("/HUD")->GetComponent<Canvas>();
    const float s = std::sqrt(size.x / 1280 * size.y / 720);
    EXPECT_NEAR(hud.scaleFactor(), s, 1e-4f) << shown;
    // Corner panels keep their margins from the corners they are anchored to.
    const ScreenRect notebooks = Rect("/HUD/Notebooks").screenRect();
    EXPECT_NEAR(notebooks.x, 20 * s, 0.5f) << shown;
    EXPECT_NEAR(notebooks.y + notebooks.height, size.y - 20 * s, 0.5f) << shown;
    const ScreenRect items = Rect("/HUD/Items").screenRect();
    EXPECT_NEAR(items.x + items.width, size.x, 0.5f) << shown;
    const ScreenRect stamina = Rect("/HUD/Stamina").screenRect();
    EXPECT_NEAR(stamina.x + stamina.width, size.x - 20 * s, 0.5f) << shown;
    EXPECT_NEAR(stamina.y, 20 * s, 0.5f) << shown;
    // Nothing shown lies off the screen.
    for (UiGraphic* g : engine->Find("/HUD")->GetComponentsInChildren<UiGraphic>()) {
      const ScreenRect r = g->GetComponent<UiRect>()->screenRect();
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= size.x + 0.5f &&
                  r.y + r.height <= size.y + 0.5f)
          << shown << ": " << g->gameObject().name();
    }
  }
}

}  // namespace
}  // namespace sn
