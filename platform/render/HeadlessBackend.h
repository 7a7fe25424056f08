#pragma once
// HeadlessBackend: the render backend of headless runs and tests: a screen of a given size,
// no window, nothing drawn, no pixels to read. SetWindowSize resizes the screen as a window
// would: the next PumpEvents hands the device input a resize event.

#include "platform/render/RenderBackend.h"

namespace sn {

class HeadlessBackend : public RenderBackend {
 public:
  explicit HeadlessBackend(Vec2 size) : size_(size) {}
  void PumpEvents(DeviceInput* input) override;
  Vec2 screenSize() const override { return size_; }
  bool hasWindow() const override { return false; }
  void Draw(const RenderFrame&, const StaticBatch&, const Overlay2D&) override {}
  bool ReadPixels(Texture& out, std::string& error) override;
  void Present() override {}
  void SetFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
  bool fullscreen() const override { return fullscreen_; }
  void SetWindowSize(int width, int height) override;
  void SetCursor(bool, bool) override {}
  void SetTextInput(bool) override {}
  int lastDrawCalls() const override { return 0; }

 private:
  Vec2 size_;
  bool fullscreen_ = false;
  bool resized_ = false;  // a resize event is due
};

}  // namespace sn
