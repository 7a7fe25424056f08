/*
 * Exercises the render service without a window, inside an engine that also runs the input
 * service. Running a frame passes the screen size to input, calls the overlay painters and settles
 * a waiting screenshot, while BuildFrame returns the draw lists for inspection without running
 * one. The ordering tests fill a scene, rebuild the static batch and then check that batch groups
 * and single meshes are each sorted by distance, with size deciding between equals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderService.h"

namespace sn {
namespace {

class RenderServiceTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    RenderSettings settings;
    settings.width = 800;
    settings.height = 600;
    // The engine owns both services; the fixture keeps plain pointers that are good for as long as
    // the engine member lives.
    render = &engine.AddService(std::make_unique<RenderService>(engine, settings));
    input = &engine.AddService(std::make_unique<DeviceInput>());
  }
  RenderService* render = nullptr;
  DeviceInput* input = nullptr;
};

TEST_F(RenderServiceTest, HeadlessHasAScreenSizeForCamerasAndInput) {
  EXPECT_FALSE(render->hasWindow());
  EXPECT_EQ(render->screenSize(), Vec2(800, 600));
  // Input learns the screen size while a frame runs, so the check on it has to come after this
  // call.
  engine.RunFrame(0.02f);
  EXPECT_EQ(input->screenSize(), Vec2(800, 600));
  GameObject& cam = engine.CreateObject("Main Camera");
  EXPECT_FLOAT_EQ(cam.AddComponent<Camera>().aspect(), 800.0f / 600.0f);
}

TEST_F(RenderServiceTest, OverlayPaintersRunInOrderEachFrameAndTheListIsCleared) {
  std::vector<int> calls;
  // Added first but with order 10, so being called second shows that the order number decides and
  // not the time of adding. The returned id is what removes it later.
  const int late = render->AddOverlayPainter([&](DrawList2D&) { calls.push_back(2); }, 10);
  render->AddOverlayPainter([&](DrawList2D& list) {
    calls.push_back(1);
    list.DrawRect({0, 0, 5, 5}, {});
  });
  // Drawn outside a painter, before the frame. It must be gone afterwards too, or drawings would
  // pile up from frame to frame.
  render->overlay().DrawRect({0, 0, 1, 1}, {});
  engine.RunFrame(0.02f);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(render->overlay().empty());
  render->RemoveOverlayPainter(late);
  engine.RunFrame(0.02f);
  // Only the painter that was kept adds a call in the second frame.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(RenderServiceTest, AScreenshotWithoutAWindowFailsWithAnError) {
  // The request is only noted here; the next frame tries it. Without a window it must end as a
  // logged error and stop being pending, so that it is not tried again on later frames.
  render->RequestScreenshot(root_ / "shot.png");
  EXPECT_TRUE(render->screenshotPending());
  engine.RunFrame(0.02f);
  EXPECT_FALSE(render->screenshotPending());
  EXPECT_FALSE(render->lastScreenshotOk());
  EXPECT_FALSE(std::filesystem::exists(root_ / "shot.png"));
  ASSERT_FALSE(Log::Get().Captured().empty());
  EXPECT_EQ(Log::Get().Captured().back().level, LogLevel::Error);
}

TEST_F(RenderServiceTest, ASceneFileLoadBatchesItsStaticRenderers) {
  WriteAsset("scenes/room.json", R"({
    "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
      { "name": "Wall A", "static": true, "position": [0, 0, 10],
        "components": [ { "type": "MeshRenderer", "mesh": "box" } ] },
      { "name": "Wall B", "static": true, "position": [2, 0, 10],
        "components": [ { "type": "MeshRenderer", "mesh": "box" } ] },
      { "name": "Crate", "position": [0, 0, 5],
        "components": [ { "type": "MeshRenderer", "mesh": "box", "color": [1, 0, 0] } ] } ]
  })");
  // Loading a scene file builds the batch by itself: nothing here calls RebuildStaticBatch, unlike
  // the tests below, which create their objects in code.
  ASSERT_TRUE(engine.LoadSceneFile("scenes/room.json", "Room")) << engine.lastLoadError();
  ASSERT_EQ(render->staticBatch().groups().size(), 1u);
  // The two walls share look and neighbourhood and so form one group. The crate is not static and
  // shows up as the single opaque draw instead.
  EXPECT_EQ(render->staticBatch().groups()[0].members.size(), 2u);
  const RenderFrame frame = render->BuildFrame();
  ASSERT_EQ(frame.views.size(), 1u);
  EXPECT_EQ(frame.views[0].batches.size(), 1u);
  EXPECT_EQ(frame.views[0].opaque.size(), 1u);
}

// Opaque surfaces are drawn near to far, so that the depth test rejects what they hide before
// it is shaded: batch groups (one per ground cell here) and single meshes, each in order.
TEST_F(RenderServiceTest, OpaqueBatchesAndMeshesComeNearToFar) {
  engine.CreateObject("Main Camera").AddComponent<Camera>();
  // Deliberately out of order, so a list left in creation order would fail.
  for (const float z : {100.0f, 10.0f, 55.0f}) {
    GameObject& wall = engine.CreateObject("Wall");
    wall.SetStatic(true);
    wall.transform().SetPosition({0, 0, z});
    wall.AddComponent<MeshRenderer>();
  }
  for (const float z : {30.0f, 5.0f, 20.0f}) {
    GameObject& crate = engine.CreateObject("Crate");
    crate.transform().SetPosition({0, 0, z});
    crate.AddComponent<MeshRenderer>();
  }
  render->RebuildStaticBatch();
  const RenderFrame frame = render->BuildFrame();
  ASSERT_EQ(frame.views.size(), 1u);
  const CameraView& view = frame.views[0];
  ASSERT_EQ(view.batches.size(), 3u);
  // The crates stand in one line, yet all three are listed: being hidden behind another object
  // does not remove a draw, it only affects the order.
  ASSERT_EQ(view.opaque.size(), 3u);
  const auto nearFirst = [](const auto& a, const auto& b) { return a.distance < b.distance; };
  EXPECT_TRUE(std::is_sorted(view.batches.begin(), view.batches.end(), nearFirst));
  EXPECT_TRUE(std::is_sorted(view.opaque.begin(), view.opaque.end(), nearFirst));
  // The nearest wall is centred at 10 and is one unit deep, so its near face is at 10 - 0.5. The
  // nearest crate gives 5 - 0.5 in the same way.
  EXPECT_NEAR(view.batches.front().distance, 9.5f, 1e-3f);  // to the nearest face of the box
  EXPECT_NEAR(view.opaque.front().distance, 4.5f, 1e-3f);
}

// Among surfaces at the same distance (every box around the eye is at 0) the smaller box comes
// first, as lockers stand in front of the hallway's walls: the walls' pixels behind them are then
// turned away by the depth test instead of being shaded and covered.
TEST_F(RenderServiceTest, OpaqueDrawsAroundTheEyeComeSmallestFirst) {
  engine.CreateObject("Main Camera").AddComponent<Camera>();
  const auto addBox = [this](float size, bool isStatic, float red) {
    GameObject& box = engine.CreateObject("Box");
    box.SetStatic(isStatic);
    // The box stays at the origin, as does the camera, so even the smallest, with side 1,
    // surrounds the eye and has distance 0. That leaves size alone to decide the order.
    box.transform().SetLocalScale(Vec3(size));
    auto material = std::make_shared<Material>();
    material->color = {red, 1, 1, 1};  // a look of its own, so a batch group of its own
    box.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
  };
  addBox(60, true, 0.1f);
  addBox(8, true, 0.2f);
  addBox(30, true, 0.3f);
  // These can share one colour, because renderers that are not static are drawn singly and cannot
  // merge into a group.
  addBox(20, false, 1);
  addBox(4, false, 1);
  addBox(50, false, 1);
  addBox(1, false, 1);
  render->RebuildStaticBatch();
  const RenderFrame frame = render->BuildFrame();
  ASSERT_EQ(frame.views.size(), 1u);
  const CameraView& view = frame.views[0];
  ASSERT_EQ(view.batches.size(), 3u);
  ASSERT_EQ(view.opaque.size(), 4u);
  // Turns the stored size back into the side of the box. A cube of side 8 has a diagonal of 8 *
  // sqrt(3), half of which is about 6.93; times 2 and divided by sqrt(3) that is 8 again.
  const auto sizes = [](const auto& draws) {
    std::vector<float> out;
    for (const auto& d : draws) {
      EXPECT_EQ(d.distance, 0) << "the eye is inside every box";
      out.push_back(d.size * 2 / std::sqrt(3.0f));  // back from half the diagonal to the side
    }
    return out;
  };
  const std::vector<float> batchSides = sizes(view.batches);
  const std::vector<float> meshSides = sizes(view.opaque);
  for (const auto& [got, want] : {std::pair{batchSides, std::vector<float>{8, 30, 60}},
                                  std::pair{meshSides, std::vector<float>{1, 4, 20, 50}}}) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 1e-3f) << i;
  }
}

TEST(RenderSettingsTest, TheRenderScaleIsKeptWithinItsRange) {
  // NaN needs its own case: comparisons with it are false, so a plain clamp would let it through.
  // It has to fall back to full scale, 1.
  const struct {
    float asked, kept;
  } cases[] = {{0.5f, 0.5f}, {0.1f, kMinRenderScale}, {-1, kMinRenderScale}, {2, 1}, {NAN, 1}};
  for (const auto& c : cases) {
    Engine engine;
    RenderSettings settings;
    settings.renderScale = c.asked;
    // The service is built directly and not added to the engine, since the scale is already
    // settled by the constructor.
    EXPECT_EQ(RenderService(engine, settings).renderScale(), c.kept) << c.asked;
  }
}

}  // namespace
}  // namespace sn
