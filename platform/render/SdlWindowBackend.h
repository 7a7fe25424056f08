#pragma once
// SdlWindowBackend: the window backend: an SDL2 window with an OpenGL ES 3.0 context (desktop
// Mesa, software rendering included, and phones alike), drawing through GlDevice. Turns SDL
// events into the engine's InputEvents (positions in pixels from the lower-left corner), opens
// the first game controller for the stick, and toggles fullscreen on F11. The windowed size is
// clamped to the display's usable area. Full screen first sizes the window to the whole display,
// so the drawable really covers it even where no window manager does that (a bare X server).

#include <map>
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

namespace sn {

class GlDevice;
struct RenderSettings;

class SdlWindowBackend : public RenderBackend {
 public:
  /// Opens the window; nullptr and `error` when SDL, the window or the context fail.
  static std::unique_ptr<SdlWindowBackend> Create(const RenderSettings& settings,
                                                  std::string& error);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  void PumpEvents(DeviceInput* input) override;
  Vec2 screenSize() const override;
  bool hasWindow() const override { return true; }
  void Draw(const RenderFrame& frame, const StaticBatch& batch, const Overlay2D& overlay) override;
  bool ReadPixels(Texture& out, std::string& error) override;
  void Present() override;
  void SetFullscreen(bool fullscreen) override;
  bool fullscreen() const override { return fullscreen_; }
  void SetWindowSize(int width, int height) override;
  void SetCursor(bool locked, bool visible) override;
  void SetTextInput(bool active) override;
  int lastDrawCalls() const override;
  void UploadTexture(const std::shared_ptr<const Texture>& texture) override;
  void ReleaseUnused() override;
  void Prepare(const RenderFrame& frame, const StaticBatch& batch,
               const Overlay2D& overlay) override;

 private:
  SdlWindowBackend();
  int FingerIndex(long long sdlFinger, bool allocate);
  /// Places the window over the whole display it is on, or back at its windowed size.
  void CoverDisplay();
  void RestoreWindowedSize();

  struct Handles;
  std::unique_ptr<Handles> sdl_;
  std::unique_ptr<GlDevice> device_;
  bool fullscreen_ = false;
  int windowedWidth_ = 0;  // the size to come back to from full screen
  int windowedHeight_ = 0;
  int cursorState_ = -1;  // last (locked, visible) pair applied, -1 none yet
  std::map<long long, int> fingers_;
};

}  // namespace sn
