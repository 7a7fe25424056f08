#pragma once
// RenderBackend: what the render service needs from a device: window events, the screen size,
// drawing a frame, reading it back and showing it. Two backends: SdlWindowBackend (an SDL2
// window with an OpenGL ES 3.0 context) and HeadlessBackend (no window, draws nothing).

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace sn {

class DeviceInput;
class Overlay2D;
class StaticBatch;
class Texture;
struct RenderFrame;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Moves window events into the device input (may be null). False when there is none.
  virtual void PumpEvents(DeviceInput* input) = 0;
  /// The size of the drawable area in pixels.
  virtual Vec2 screenSize() const = 0;
  virtual bool hasWindow() const = 0;
  /// Draws the frame's views, then the overlay over them.
  virtual void Draw(const RenderFrame& frame, const StaticBatch& batch,
                    const Overlay2D& overlay) = 0;
  /// Reads the frame just drawn into `out`; false (and `error`) when it cannot.
  virtual bool ReadPixels(Texture& out, std::string& error) = 0;
  /// Shows the frame just drawn.
  virtual void Present() = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual bool fullscreen() const = 0;
  /// Sets the windowed size in pixels (kept for later while full screen). The screen size
  /// follows once the window has changed, and the device input gets a resize event.
  virtual void SetWindowSize(int width, int height) = 0;
  /// Mirrors the cursor state that gameplay asked the device input for.
  virtual void SetCursor(bool locked, bool visible) = 0;
  virtual void SetTextInput(bool active) = 0;
  /// Draw calls issued by the last Draw.
  virtual int lastDrawCalls() const = 0;
  /// Puts a picture on the GPU ahead of its first draw (a scene load); nothing without a window.
  virtual void UploadTexture(const std::shared_ptr<const Texture>& /*texture*/) {}
  /// Lets go of the GPU copies of pictures and meshes that no longer exist.
  virtual void ReleaseUnused() {}
  /// Readies the GPU for drawing this frame while a scene loads (its shaders, meshes and
  /// batches), drawing nothing that is shown; nothing without a window.
  virtual void Prepare(const RenderFrame& /*frame*/, const StaticBatch& /*batch*/,
                       const Overlay2D& /*overlay*/) {}
};

}  // namespace sn
