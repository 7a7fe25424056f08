#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "RenderFixture.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/AmbientLightOverride.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneSettings.h"

namespace sn {
namespace {

// Runs only with a display (for example under xvfb-run); skipped otherwise.
class WindowTest : public RenderFixture {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      GTEST_SKIP() << "no display";
    }
#if defined(__SANITIZE_ADDRESS__)
    // Under the leak checker, memory that the system's GL and D-Bus libraries keep past exit is
    // reported (112 bytes, no frames of ours); the plain build runs this test.
    GTEST_SKIP() << "window test skipped under AddressSanitizer";
#endif
    RenderFixture::SetUp();
    RenderSettings settings;
    settings.window = true;
    settings.width = 320;
    settings.height = 240;
    settings.vsync = false;
    settings.renderScale = RenderScale();
    render = &engine.AddService(std::make_unique<RenderService>(engine, settings));
    if (!render->hasWindow()) GTEST_SKIP() << "the window did not open";
  }

  virtual float RenderScale() const {
    return 1;
  }

  // A camera at the origin looking along +Z over a blue background.
  Camera& AddCamera() {
    GameObject& o = engine.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    Camera& camera = o.AddComponent<Camera>();
    camera.backgroundColor = {0, 0, 1, 1};
    return camera;
  }
  // A quad facing the camera at (x, y, z), `size` units wide, drawn with `material`.
  // A static red plane 10 ahead of the origin, 3 x 3: the lower half of a view from (0, 1, 0).
  MeshRenderer& AddStaticRedFloor() {
    GameObject& floor = engine.CreateObject("Floor");
    floor.SetStatic(true);
    floor.transform().SetPosition({0, 0, 10});
    floor.transform().SetLocalScale({3, 1, 3});
    auto& renderer = floor.AddComponent<MeshRenderer>();
    renderer.mesh = "plane";
    renderer.color = {1, 0, 0, 1};
    return renderer;
  }

  void AddQuad(Vec3 at, float size, std::shared_ptr<Material> material) {
    GameObject& o = engine.CreateObject("Quad");
    o.transform().SetPosition(at);
    o.transform().SetLocalScale({size, size, 1});
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = "quad";
    renderer.SetSharedMaterial(std::move(material));
  }

  // With SN_TEST_SCREENSHOT_DIR set, the pictures are kept there for a person to look at.
  std::shared_ptr<Texture> Shoot() {
    const auto file = root_ / "shot.png";
    render->RequestScreenshot(file);
    engine.RunFrame(0.02f);
    EXPECT_TRUE(render->lastScreenshotOk());
    if (const char* keep = std::getenv("SN_TEST_SCREENSHOT_DIR")) {
      std::filesystem::copy_file(
          file, std::filesystem::path(keep) / ("window_test_" + std::to_string(++shots_) + ".png"),
          std::filesystem::copy_options::overwrite_existing);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Texture::Decode(bytes);
  }
  RenderService* render = nullptr;
  int shots_ = 0;
};

bool Near(Color c, float r, float g, float b, float tolerance = 0.12f) {
  return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance &&
         std::abs(c.b - b) < tolerance;
}

// A picture file is on the GPU as soon as it loads, its pixels gone at once (a scene's decoded
// pictures are never all held together), and it draws as it was.
TEST_F(WindowTest, PictureFilesUploadAsTheyLoad) {
  WriteAsset("orange.png", Texture(16, 16, Color{1, 0.5f, 0, 1}).EncodePng());
  RegisterRenderAssets(
      engine.assets(), PictureLoading::DecodeForUpload,
      [this](const std::shared_ptr<const Texture>& t) { render->UploadPicture(t); });
  const auto picture = engine.assets().Load<Texture>("orange.png");
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->hasPixels());
  EXPECT_EQ(picture->width(), 16);
  AddCamera();
  render->AddOverlayPainter([picture](DrawList2D& list) {
    list.DrawImage({100, 100, 64, 64}, picture);
  });
  const std::shared_ptr<Texture> shot = Shoot();
  EXPECT_TRUE(Near(shot->GetPixel(132, 132), 1, 0.5f, 0, 0.02f));
  EXPECT_TRUE(Near(shot->GetPixel(20, 20), 0, 0, 1)) << "the sky around it";
}

TEST_F(WindowTest, DrawsASmallSceneWithSpriteAndOverlay) {
  GameObject& camObject = engine.CreateObject("Main Camera");
  camObject.SetTag("MainCamera");
  Camera& camera = camObject.AddComponent<Camera>();
  camera.backgroundColor = {0, 0, 1, 1};  // blue where nothing is drawn
  camObject.transform().SetPosition({0, 1, 0});

  AddStaticRedFloor();
  render->RebuildStaticBatch();

  GameObject& box = engine.CreateObject("Box");
  box.transform().SetPosition({0, 1, 6});
  box.AddComponent<MeshRenderer>().color = {0, 1, 0, 1};  // green box in the middle

  GameObject& figure = engine.CreateObject("Figure");
  figure.transform().SetPosition({-2.2f, 1, 6});
  auto& sprite = figure.AddComponent<SpriteRenderer>();
  auto picture = std::make_shared<Texture>(8, 8, Color{1, 1, 0, 1});
  for (int x = 0; x < 8; ++x)
    picture->SetPixel(x, 7, {0, 0, 0, 0});  // a transparent row
  sprite.sprite = {"yellow", picture};
  sprite.size = {1, 1};

  std::string error;
  std::shared_ptr<Font> font =
      Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
  render->AddOverlayPainter([font](DrawList2D& list) {
    list.DrawRect({0, 0, 40, 40}, {1, 1, 1, 1});
    list.DrawText("3/7 Notebooks", font, {200, 200, 120, 40},
                  {.size = 16, .anchor = TextAnchor::UpperRight}, {1, 1, 1, 1});
  });
  for (int i = 0; i < 3; ++i)
    engine.RunFrame(0.02f);
  std::shared_ptr<Texture> shot = Shoot();
  ASSERT_EQ(shot->width(), 320);
  ASSERT_EQ(shot->height(), 240);
  // Lit surfaces are a little darker than their colour; check which colour dominates.
  const Color boxPixel = shot->GetPixel(160, 120);
  EXPECT_GT(boxPixel.g, 0.6f) << "box";
  EXPECT_LT(boxPixel.r + boxPixel.b, 0.2f) << "box";
  EXPECT_TRUE(Near(shot->GetPixel(160, 230), 0, 0, 1)) << "sky";
  EXPECT_GT(shot->GetPixel(160, 20).r, 0.5f) << "floor";
  EXPECT_LT(shot->GetPixel(160, 20).g, 0.2f) << "floor";
  EXPECT_TRUE(Near(shot->GetPixel(10, 10), 1, 1, 1)) << "overlay";
  const Vec3 figureOnScreen = camera.WorldToScreenPoint({-2.2f, 1, 6});
  const Color f =
      shot->GetPixel(static_cast<int>(figureOnScreen.x), static_cast<int>(figureOnScreen.y));
  EXPECT_GT(f.r, 0.5f) << "sprite";
  EXPECT_GT(f.g, 0.5f) << "sprite";
  EXPECT_GT(render->lastStats().drawCalls, 0);
  const auto textPixels = [](const Texture& frame) {
    int count = 0;  // white text over the blue sky, upper right
    for (int y = 200; y < 240; ++y) {
      for (int x = 200; x < 320; ++x)
        count += frame.GetPixel(x, y).r > 0.8f;
    }
    return count;
  };
  const int text = textPixels(*shot);
  EXPECT_GT(text, 80) << "text";
  // Once drawn, the font's atlas is held by the GPU alone, and the text stays the same.
  EXPECT_FALSE(font->AtlasFor(16)->hasPixels());

  // The red override tints the green box dark: no green light is left.
  engine.CreateObject("Red").AddComponent<AmbientLightOverride>().color = {1, 0, 0, 1};
  shot = Shoot();
  EXPECT_LT(shot->GetPixel(160, 120).g, 0.1f);
  EXPECT_EQ(textPixels(*shot), text);
}

// Once a scene has loaded, its static batch is drawn from the GPU's copy alone; a batched
// renderer that moves draws on its own, and a batch built again is uploaded afresh.
TEST_F(WindowTest, TheStaticBatchDrawsFromTheGpuAloneAfterALoad) {
  Camera& camera = AddCamera();
  camera.transform().SetPosition({0, 1, 0});
  MeshRenderer& renderer = AddStaticRedFloor();
  const auto floorIsRed = [this](const char* when) {
    const Color c = Shoot()->GetPixel(160, 20);
    EXPECT_GT(c.r, 0.5f) << when;
    EXPECT_LT(c.g + c.b, 0.2f) << when;
  };
  for (const char* load : {"first load", "second load"}) {
    render->SceneLoaded(*engine.activeScene());
    const std::vector<StaticBatchGroup>& groups = render->staticBatch().groups();
    ASSERT_EQ(groups.size(), 1u) << load;
    EXPECT_TRUE(groups[0].vertices.empty() && groups[0].indices.empty()) << load;
    EXPECT_TRUE(render->staticBatch().DrawsFromBatch(&renderer)) << load;
    floorIsRed(load);
  }
  renderer.transform().SetPosition({0, 0, 9});
  floorIsRed("moved out of the batch");
}

// The 3D view and the overlay cover the whole drawable after every change of size: a camera
// over a red floor under a blue sky, and a white square that keeps to the upper-right corner as
// a HUD anchored there does.
TEST_F(WindowTest, ViewAndOverlayFillTheWindowAfterEachResizeAndFullScreenSwitch) {
  const DeviceInput& input = engine.AddService(std::make_unique<DeviceInput>());
  GameObject& camObject = engine.CreateObject("Main Camera");
  camObject.SetTag("MainCamera");
  Camera& camera = camObject.AddComponent<Camera>();
  camera.backgroundColor = {0, 0, 1, 1};
  camObject.transform().SetPosition({0, 1, 0});
  GameObject& floor = engine.CreateObject("Floor");
  floor.transform().SetLocalScale({100, 1, 100});
  auto& floorRenderer = floor.AddComponent<MeshRenderer>();
  floorRenderer.mesh = "plane";
  floorRenderer.color = {1, 0, 0, 1};
  render->AddOverlayPainter([this](DrawList2D& list) {
    const Vec2 screen = render->screenSize();
    list.DrawRect({screen.x - 40, screen.y - 40, 40, 40}, {1, 1, 1, 1});
  });

  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"resized to 480x200", [this] { render->SetWindowSize(480, 200); }},
      {"full screen", [this] { render->SetFullscreen(true); }},
      {"windowed again", [this] { render->SetFullscreen(false); }},
  };
  for (const auto& step : steps) {
    step.change();
    for (int i = 0; i < 3; ++i)
      engine.RunFrame(0.02f);
    const Vec2 screen = render->screenSize();
    const std::shared_ptr<Texture> shot = Shoot();
    const int w = shot->width(), h = shot->height();
    ASSERT_EQ(Vec2(w, h), screen) << step.what;
    EXPECT_EQ(input.screenSize(), screen) << step.what;
    EXPECT_FLOAT_EQ(camera.aspect(), screen.x / screen.y) << step.what;
    EXPECT_TRUE(Near(shot->GetPixel(w - 5, h - 5), 1, 1, 1)) << step.what << ": overlay corner";
    EXPECT_TRUE(Near(shot->GetPixel(5, h - 5), 0, 0, 1)) << step.what << ": sky, upper left";
    EXPECT_GT(shot->GetPixel(w - 5, 5).r, 0.5f) << step.what << ": floor, lower right";
    EXPECT_GT(shot->GetPixel(5, 5).r, 0.5f) << step.what << ": floor, lower left";
  }
  EXPECT_EQ(render->screenSize(), Vec2(480, 200)) << "the windowed size comes back";
}

// The fog the shader draws is the scene's curve (SceneLighting::FogAmount) for every mode: a
// white unlit wall 15 units ahead, fogged toward black. Each curve comes as a scene load would
// bring it, which lets go of the shader variants of the other curves (no fog comes back last).
TEST_F(WindowTest, FogFollowsEachCurveOfTheSceneSettings) {
  AddCamera();
  auto white = std::make_shared<Material>();
  white->unlit = true;
  AddQuad({0, 0, 15}, 40, white);
  const char* cases[] = {
      R"({"fog": false})",
      R"({"fog": true, "fogMode": "linear", "fogStart": 5, "fogEnd": 25})",
      R"({"fog": true, "fogMode": "linear", "fogStart": 0, "fogEnd": 1e-40})",  // a wall of fog
      R"({"fog": true, "fogMode": "exp", "fogDensity": 0.05})",
      R"({"fog": true, "fogMode": "exp2", "fogDensity": 0.05})",
      R"({"fog": false})",
  };
  for (const char* fog : cases) {
    nlohmann::json settings = {{"render", nlohmann::json::parse(fog)}};
    settings["render"]["fogColor"] = {0, 0, 0};
    engine.activeScene()->SetSettings(std::make_unique<SceneSettings>(settings));
    render->SceneLoaded(*engine.activeScene());
    const float expected = 1 - SceneLighting::Current(engine).FogAmount(15);
    const Color c = Shoot()->GetPixel(160, 120);
    EXPECT_NEAR(c.r, expected, 0.02f) << fog;
    EXPECT_NEAR(c.b, expected, 0.02f) << fog;
  }
}

// Opaque surfaces draw without the cut-out test unless their picture or colour can fall below
// it: a picture's transparent half still shows what is behind, and so does a faint colour.
TEST_F(WindowTest, OpaqueSurfacesKeepTheirCutOutPixels) {
  AddCamera();
  auto holed = std::make_shared<Texture>(8, 8, Color{1, 0, 0, 1});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x)
      holed->SetPixel(x, y, {1, 0, 0, 0});
  }
  holed->filter = TextureFilter::Point;
  auto material = std::make_shared<Material>();
  material->unlit = true;
  material->texture = holed;
  AddQuad({0, 0, 5}, 20, material);
  // How many of two points, one on each half of the quad, show the background.
  const auto seeThrough = [this] {
    const std::shared_ptr<Texture> shot = Shoot();
    int background = 0;
    for (const int x : {60, 260}) {
      const Color c = shot->GetPixel(x, 120);
      EXPECT_TRUE(Near(c, 0, 0, 1) || Near(c, 1, 0, 0)) << x;
      background += Near(c, 0, 0, 1);
    }
    return background;
  };
  EXPECT_EQ(seeThrough(), 1) << "the transparent half";
  material->texture = std::make_shared<Texture>(8, 8, Color{1, 0, 0, 1});
  material->color = {1, 1, 1, 0.4f};
  EXPECT_EQ(seeThrough(), 2) << "a colour below the cut";
  material->color = {1, 1, 1, 1};
  EXPECT_EQ(seeThrough(), 0) << "a whole picture";
}

// A picture far away is drawn from its mip chain: a one-pixel checker averages to grey whatever
// its shape (a level built wrong shows one of the checker's colours). A picture given pixels of
// another size afterwards shows them.
TEST_F(WindowTest, DistantPicturesShowTheirMipChainAndFollowANewSize) {
  AddCamera();
  auto material = std::make_shared<Material>();
  material->unlit = true;
  AddQuad({0, 0, 20}, 1, material);
  const auto checker = [](int width, int height) {
    auto t = std::make_shared<Texture>(width, height, Color{0, 0, 0, 1});
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if ((x + y) % 2) t->SetPixel(x, y, {1, 1, 1, 1});
      }
    }
    return t;
  };
  for (const auto& [width, height] : {std::pair{64, 64}, std::pair{64, 4}, std::pair{4, 64}}) {
    material->texture = checker(width, height);
    const Color c = Shoot()->GetPixel(160, 120);
    EXPECT_NEAR(c.r, 0.5f, 0.06f) << width << "x" << height;
    EXPECT_NEAR(c.g, 0.5f, 0.06f) << width << "x" << height;
  }
  auto picture = checker(64, 64);
  material->texture = picture;
  Shoot();
  ASSERT_TRUE(picture->SetPixels(32, 16, std::vector<uint8_t>(32 * 16 * 4, 255)));
  EXPECT_TRUE(Near(Shoot()->GetPixel(160, 120), 1, 1, 1, 0.02f));
}

// At half render scale the 3D view still covers the whole window, scaled up, while the overlay
// is drawn at full resolution: a one-pixel line stays one pixel wide.
class ScaledWindowTest : public WindowTest {
 protected:
  float RenderScale() const override { return 0.5f; }
};

TEST_F(ScaledWindowTest, TheViewIsScaledUpAndTheOverlayStaysSharp) {
  AddCamera().transform().SetPosition({0, 1, 0});
  GameObject& floor = engine.CreateObject("Floor");
  floor.transform().SetLocalScale({100, 1, 100});
  auto& floorRenderer = floor.AddComponent<MeshRenderer>();
  floorRenderer.mesh = "plane";
  floorRenderer.color = {1, 0, 0, 1};
  render->AddOverlayPainter([](DrawList2D& list) {
    list.DrawRect({101, 0, 1, 240}, {1, 1, 1, 1});
  });
  const std::shared_ptr<Texture> shot = Shoot();
  ASSERT_EQ(Vec2(shot->width(), shot->height()), Vec2(320, 240));
  EXPECT_TRUE(Near(shot->GetPixel(315, 235), 0, 0, 1)) << "sky, upper right";
  EXPECT_GT(shot->GetPixel(315, 5).r, 0.5f) << "floor, lower right";
  EXPECT_GT(shot->GetPixel(5, 5).r, 0.5f) << "floor, lower left";
  for (const int y : {5, 235}) {
    EXPECT_TRUE(Near(shot->GetPixel(101, y), 1, 1, 1)) << "the line at y " << y;
    EXPECT_FALSE(Near(shot->GetPixel(100, y), 1, 1, 1, 0.3f)) << "left of the line at y " << y;
    EXPECT_FALSE(Near(shot->GetPixel(102, y), 1, 1, 1, 0.3f)) << "right of the line at y " << y;
  }
}

// A phone's GPU shades faster at mediump; a software GL pays more to honour it than to shade.
TEST(FragmentPrecisionTest, HighOnlyOnASoftwareGl) {
  const struct {
    const char* renderer;
    const char* precision;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "highp"},
      {"softpipe", "highp"},
      {"SwiftShader Device (Subzero)", "highp"},
      {"Mesa Software Rasterizer", "highp"},
      {"Mali-G78", "mediump"},
      {"Adreno (TM) 650", "mediump"},
      {"", "mediump"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlDevice::FragmentPrecision(c.renderer),
              std::string("precision ") + c.precision + " float;\n")
        << c.renderer;
  }
}

}  // namespace
}  // namespace sn
