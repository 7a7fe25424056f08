/*
 * Picks one backend at construction, an SDL window or a headless one, and drives it through every
 * frame and scene change. backend_ is set by the end of the constructor, so the other methods use
 * it unchecked. Within a frame, BeginFrame brings in events, the overlay list collects 2D drawing,
 * and EndFrame draws, saves a requested screenshot, shows the result and empties the list. On a
 * scene load the static batch is built before the first frame is prepared, because that
 * preparation draws from it.
 */
#include "platform/render/RenderService.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlWindowBackend.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace sn {

RenderService::RenderService(Engine& engine, RenderSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  settings_.width = std::max(1, settings_.width);
  settings_.height = std::max(1, settings_.height);
  // NaN fails every comparison, so it falls to full size too.
  if (!(settings_.renderScale >= kMinRenderScale && settings_.renderScale <= 1)) {
    // A scale of 0.1 becomes 0.25 and one of 3 becomes 1.
    settings_.renderScale = settings_.renderScale < kMinRenderScale ? kMinRenderScale : 1;
  }
  if (settings_.window) {
    std::string error;
    backend_ = SdlWindowBackend::Create(settings_, error);
    if (!backend_) Log::Error("Renderer: cannot open a window (" + error + "); running headless");
  }
  // Reached both when no window was asked for and when opening one failed.
  if (!backend_) {
    backend_ = std::make_unique<HeadlessBackend>(
        Vec2(static_cast<float>(settings_.width), static_cast<float>(settings_.height)));
  }
}

// Defined here because the header only forward-declares RenderBackend, and destroying the
// unique_ptr needs the complete type.
RenderService::~RenderService() = default;

bool RenderService::hasWindow() const {
  return backend_->hasWindow();
}
Vec2 RenderService::screenSize() const {
  return backend_->screenSize();
}
void RenderService::SetFullscreen(bool fullscreen) {
  backend_->SetFullscreen(fullscreen);
}
bool RenderService::fullscreen() const {
  return backend_->fullscreen();
}
void RenderService::SetWindowSize(int width, int height) {
  backend_->SetWindowSize(width, height);
}
void RenderService::SetTextInputActive(bool active) {
  backend_->SetTextInput(active);
}

int RenderService::AddOverlayPainter(std::function<void(DrawList2D&)> painter, int order) {
  // Ids count upward and are not handed out again, so an old id cannot remove a painter added
  // later.
  const int id = nextPainter_++;
  painters_.push_back({id, order, std::move(painter)});
  // The stable sort keeps painters of equal order in the sequence they were added: orders 0, 5, 0
  // run as first, third, second.
  std::stable_sort(painters_.begin(), painters_.end(),
                   [](const Painter& a, const Painter& b) { return a.order < b.order; });
  return id;
}

void RenderService::RemoveOverlayPainter(int id) {
  std::erase_if(painters_, [id](const Painter& p) { return p.id == id; });
}

void RenderService::RequestScreenshot(std::filesystem::path file) {
  screenshotPath_ = std::move(file);
}

void RenderService::RebuildStaticBatch() {
  std::vector<MeshRenderer*> renderers;
  for (GameObject* o : engine_.AllObjects()) {
    // An object that becomes static or active later enters the batch at the next rebuild.
    if (!o->isStatic() || !o->activeInHierarchy()) continue;
    for (MeshRenderer* r : o->GetComponents<MeshRenderer>())
      renderers.push_back(r);
  }
  batch_.Build(renderers, settings_.staticCellSize);
}

RenderFrame RenderService::BuildFrame() const {
  return FrameBuilder::Build(engine_, batch_);
}

void RenderService::SyncInput() {
  DeviceInput* input = engine_.GetService<DeviceInput>();
  if (!input) return;
  input->SetScreenSize(backend_->screenSize());
  backend_->SetCursor(input->cursorLocked(), input->cursorVisible());
}

void RenderService::BeginFrame() {
  backend_->PumpEvents(engine_.GetService<DeviceInput>());
  SyncInput();
}

void RenderService::DrawFrame() {
  // Painters run without a window too; headless, only the geometry, the drawing and the statistics
  // are skipped.
  for (size_t i = 0; i < painters_.size(); ++i)
    painters_[i].paint(overlay_);
  if (backend_->hasWindow()) {
    const RenderFrame frame = BuildFrame();
    overlayGeometry_.Build(overlay_);
    backend_->Draw(frame, batch_, overlayGeometry_);
    stats_.drawCalls = backend_->lastDrawCalls();
    stats_.staticGroups = batch_.groups().size();
    stats_.culled = frame.culled;
    stats_.overlayBatches = overlayGeometry_.batches().size();
  }
}

void RenderService::SaveScreenshot() {
  Texture shot;
  std::string error;
  // The file is written only if the pixels could be read. Both calls share one error string for
  // the message below.
  lastScreenshotOk_ = backend_->ReadPixels(shot, error) && shot.SavePng(screenshotPath_, &error);
  if (lastScreenshotOk_) {
    Log::Info("Screenshot written to " + screenshotPath_.string());
  } else {
    Log::Error("Screenshot '" + screenshotPath_.string() + "' failed: " + error);
  }
  // Cleared after a failure as well, so a request is tried once.
  screenshotPath_.clear();
}

bool RenderService::TakeScreenshot(std::filesystem::path file) {
  screenshotPath_ = std::move(file);
  DrawFrame();
  SaveScreenshot();
  // The painters have just filled the list; left in place, their drawing would be doubled in the
  // next frame.
  overlay_.Clear();
  return lastScreenshotOk_;
}

void RenderService::EndFrame() {
  DrawFrame();
  // Must come before Present: after a buffer swap the back buffer's contents are undefined.
  if (!screenshotPath_.empty()) SaveScreenshot();
  if (backend_->hasWindow()) {
    backend_->Present();
    backend_->PumpEvents(engine_.GetService<DeviceInput>());
  }
  overlay_.Clear();
}

void RenderService::SceneLoaded(Scene&) {
  RebuildStaticBatch();
  UploadPictures();
  PrepareFirstFrame();
  if (backend_->hasWindow()) batch_.ReleaseGeometry();  // the prepared frame uploaded it
}

// The first frame's shaders are built now, while the scene loads, instead of in that frame. The
// painters fill a list of their own: the frame's list may already hold this frame's drawing.
void RenderService::PrepareFirstFrame() {
  if (!backend_->hasWindow()) return;
  DrawList2D list;
  for (size_t i = 0; i < painters_.size(); ++i)
    painters_[i].paint(list);
  Overlay2D geometry;
  geometry.Build(list);
  backend_->Prepare(BuildFrame(), batch_, geometry);
}

// On the GPU before the first frame, so that frame does not wait for them.
void RenderService::UploadPictures() {
  if (!backend_->hasWindow()) return;
  engine_.assets().ForEachLoaded<Texture>([this](const std::shared_ptr<Texture>& texture) {
    backend_->UploadTexture(texture);  // lets go of the pixels of picture files
  });
}

void RenderService::UploadPicture(const std::shared_ptr<const Texture>& texture) {
  if (backend_->hasWindow()) backend_->UploadTexture(texture);
}

void RenderService::SceneUnloading(Scene&) {
  batch_.Clear();
  // The last frame's 2D geometry holds the pictures it drew (a menu's backdrop); every frame
  // builds it anew.
  overlayGeometry_ = Overlay2D();
}

void RenderService::SceneUnloaded() {
  // SceneUnloading has already dropped the batch and the 2D geometry, so their references no
  // longer keep pictures in use here.
  backend_->ReleaseUnused();
}

}  // namespace sn
