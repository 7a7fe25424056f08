/*
 * Holds a resize as a flag until events are pumped with an input to receive it, so several size
 * changes between two pumps arrive as one event carrying the latest size.
 */
#include "platform/render/HeadlessBackend.h"

#include <algorithm>

#include "platform/input/DeviceInput.h"
#include "platform/input/InputEvent.h"

namespace sn {

void HeadlessBackend::PumpEvents(DeviceInput* input) {
  if (!resized_ || !input) return;
  resized_ = false;
  InputEvent e;
  e.type = InputEvent::Type::Resize;
  e.position = size_;
  input->Push(e);
}

void HeadlessBackend::SetWindowSize(int width, int height) {
  const Vec2 size(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
  // Setting the current size again queues no event.
  if (size == size_) return;
  size_ = size;
  resized_ = true;
}

bool HeadlessBackend::ReadPixels(Texture&, std::string& error) {
  error = "there is no window to read (headless run)";
  return false;
}

}  // namespace sn
