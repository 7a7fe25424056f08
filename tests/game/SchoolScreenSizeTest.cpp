// The School's 3D view and HUD follow the screen when its size changes: a resize of the
// headless screen, handed to the device input as a window's resize event would be, and the real
// executable in a window of another shape and in full screen.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameCoreFixture.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Texture.h"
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

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// With a display (for example under xvfb-run): the last frame's picture has the 3D view up to
// every edge of the window and the HUD's stamina bar in its corner, also with the 3D view drawn
// at half size and scaled up.
TEST(SchoolWindowTest, ViewAndHudFillAWindowOfAnotherShapeAndTheFullScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the system's GL libraries keep memory past exit under the leak checker";
#endif
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "sn_school_window";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const struct {
    std::string args;
    Vec2 least;  // full screen: at least the window it started from
    bool exact;
  } cases[] = {{"--window 900x600", {900, 600}, true},
               {"--window 640x360 --fullscreen", {641, 361}, false},
               {"--window 900x600 --render-scale 0.5 --vsync off", {900, 600}, true}};
  for (const auto& c : cases) {
    const fs::path shot = dir / "shot.png";
    fs::remove(shot);
    const std::string cmd = std::string(SN_GAME_EXE) + " --scene School --frames 5 " + c.args +
                            " --screenshot " + shot.string() + " --data-dir " +
                            (dir / "data").string() + " --log " + (dir / "run.log").string() +
                            " 2>" + (dir / "stderr.txt").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << c.args << "\n" << ReadText(dir / "stderr.txt");
    std::ifstream in(shot, std::ios::binary);
    const std::shared_ptr<Texture> picture =
        Texture::Decode(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    const int w = picture->width(), h = picture->height();
    if (c.exact) {
      EXPECT_EQ(Vec2(w, h), c.least) << c.args;
    } else {
      EXPECT_TRUE(w >= c.least.x && h >= c.least.y) << c.args << ": " << w << "x" << h;
    }
    const auto lit = [&](int x, int y) {
      const Color p = picture->GetPixel(x, y);
      return p.r + p.g + p.b > 0.3f;
    };
    EXPECT_TRUE(lit(w / 2, 2)) << c.args << ": floor at the bottom edge";
    EXPECT_TRUE(lit(w / 2, h - 3)) << c.args << ": ceiling at the top edge";
    EXPECT_TRUE(lit(2, h / 2)) << c.args << ": wall at the left edge";
    EXPECT_TRUE(lit(w - 3, h / 2)) << c.args << ": wall at the right edge";
    const float s = std::sqrt(static_cast<float>(w) / 1280 * static_cast<float>(h) / 720);
    const Color fill = picture->GetPixel(static_cast<int>(static_cast<float>(w) - 170 * s),
                                         static_cast<int>(38 * s));
    EXPECT_TRUE(fill.g > 0.5f && fill.r < 0.5f && fill.b < 0.5f)
        << c.args << ": the full stamina bar, lower right";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sn
