#pragma once
// PointerEventData: what the UI event system tells a handler about one pointer event.

#include "platform/core/Math.h"

namespace sn {

struct PointerEventData {
  /// Touches use their finger id (0, 1, ...); the desktop mouse is UiSystem::kMousePointerId (-1).
  int pointerId = 0;
  Vec2 position{0};       ///< where the pointer is now, screen pixels from the lower-left corner
  Vec2 pressPosition{0};  ///< where it went down (its current position when it is not down)
  Vec2 delta{0};          ///< movement since the previous event of this pointer, in screen pixels
};

}  // namespace sn
