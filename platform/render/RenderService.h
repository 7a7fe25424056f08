#pragma once
// RenderService: the window and the renderer. Map of this service:
// - Backends: SdlWindowBackend (SDL2 window, OpenGL ES 3.0 context, resizable, F11 toggles
//   fullscreen, vsync on by default) and HeadlessBackend (no window; nothing drawn). A window
//   that cannot be opened falls back to headless with an error in the log.
// - BeginFrame: pumps window events into the DeviceInput service (keys, mouse, touches, text,
//   resize, focus, window close as a Quit event) and mirrors its cursor lock and visibility.
//   Events are pumped again after each frame is shown, so DeviceInput may be added before or
//   after this service.
// - SceneLoaded: merges the static objects' mesh renderers into the static batch and, with a
//   window, uploads every picture loaded so far (picture files then let go of their pixels) and
//   draws the first frame once out of sight, so that its shaders are built during the load
//   (and the batch's geometry is on the GPU: the batch then lets go of its CPU copy).
// - SceneUnloaded: lets go of the GPU copies of the pictures the scene left behind took along,
//   before the next scene's pictures are uploaded.
// - EndFrame: runs the overlay painters into the frame's DrawList2D, gathers the frame
//   (FrameBuilder: every active camera by depth; static batches, meshes, sprites in view;
//   lighting from the scene settings and AmbientLightOverride), draws it, draws the 2D list on
//   top, takes a requested screenshot, shows the frame, and clears the 2D list.
// - Components: Camera, MeshRenderer, SpriteRenderer, Animator, AmbientLightOverride (see
//   RenderTypes.h); assets: Texture, Font, Material, Mesh, AnimatorController (RenderAssets.h).
// Depends on platform/core, platform/scene, platform/input; SDL2, OpenGL ES 3 and stb stay in
// the .cpp files of this folder.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/StaticBatch.h"
#include "platform/scene/Service.h"

namespace sn {

class Engine;
class RenderBackend;
class Texture;
struct RenderFrame;

inline constexpr float kMinRenderScale = 0.25f;

/// How the render service starts.
struct RenderSettings {
  bool window = false;  ///< false: headless
  int width = 1280;     ///< windowed size, clamped to the screen's usable area
  int height = 720;
  std::string title = "Seven Notebooks";
  bool vsync = true;
  bool fullscreen = false;
  /// The 3D view is drawn at this fraction of the screen's size and scaled up to it; the 2D
  /// overlay is always drawn at full size. Clamped to [kMinRenderScale, 1].
  float renderScale = 1;
  float staticCellSize = 40;  ///< ground cell of the static batch groups, in units
};

/// Counts of the last drawn frame.
struct RenderStats {
  int drawCalls = 0;
  size_t staticGroups = 0;
  size_t culled = 0;
  size_t overlayBatches = 0;
};

class RenderService : public Service {
 public:
  RenderService(Engine& engine, RenderSettings settings = {});
  ~RenderService() override;
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;

  /// True with a real window (false headless, or when the window could not be opened).
  bool hasWindow() const;
  /// The drawable size in pixels (the headless screen size without a window).
  Vec2 screenSize() const;
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const;
  /// Resizes the window (clamped to the screen; kept for later while full screen), or the
  /// screen of a headless run. Cameras, the viewport and the UI follow from the next frame.
  void SetWindowSize(int width, int height);
  /// The fraction of the screen's size the 3D view is drawn at (1: full size).
  float renderScale() const { return settings_.renderScale; }
  /// Lets the window deliver typed text (on by default).
  void SetTextInputActive(bool active);

  /// The 2D list of the frame being built; drawn over the 3D view at EndFrame and then cleared.
  DrawList2D& overlay() { return overlay_; }
  /// A painter fills the 2D list at EndFrame, before it is drawn, by increasing order (the UI
  /// toolkit paints here, so its drawing never depends on the order of services). Returns an
  /// id for RemoveOverlayPainter.
  int AddOverlayPainter(std::function<void(DrawList2D&)> painter, int order = 0);
  void RemoveOverlayPainter(int id);

  /// Writes the next drawn frame to a PNG file. Headless there is nothing to read: the request
  /// fails with an error in the log. lastScreenshotOk tells how the last one went.
  void RequestScreenshot(std::filesystem::path file);
  bool screenshotPending() const { return !screenshotPath_.empty(); }
  bool lastScreenshotOk() const { return lastScreenshotOk_; }
  /// Draws the current state again, without showing it, and writes it to a PNG file: after the
  /// last frame of a run this is that frame's picture, however the run ended. False (with an
  /// error in the log) when there is no window or the file cannot be written.
  bool TakeScreenshot(std::filesystem::path file);

  /// Puts a picture on the GPU now (with a window; nothing headless). Picture files come here as
  /// they load, and let go of their pixels once uploaded.
  void UploadPicture(const std::shared_ptr<const Texture>& texture);

  /// Rebuilds the static batch from the static objects of the loaded scenes.
  void RebuildStaticBatch();
  const StaticBatch& staticBatch() const { return batch_; }
  /// Gathers what the next frame would draw (no GPU work).
  RenderFrame BuildFrame() const;
  const RenderStats& lastStats() const { return stats_; }

  void BeginFrame() override;
  void EndFrame() override;
  void SceneLoaded(Scene& scene) override;
  void SceneUnloading(Scene& scene) override;
  void SceneUnloaded() override;

 private:
  struct Painter {
    int id;
    int order;
    std::function<void(DrawList2D&)> paint;
  };
  void SyncInput();
  void DrawFrame();
  void PrepareFirstFrame();
  void SaveScreenshot();
  void UploadPictures();

  Engine& engine_;
  RenderSettings settings_;
  std::unique_ptr<RenderBackend> backend_;
  DrawList2D overlay_;
  Overlay2D overlayGeometry_;
  std::vector<Painter> painters_;
  int nextPainter_ = 1;
  StaticBatch batch_;
  std::filesystem::path screenshotPath_;
  bool lastScreenshotOk_ = false;
  RenderStats stats_;
};

}  // namespace sn
