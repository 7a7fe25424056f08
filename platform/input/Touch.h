#pragma once
// Touch: one finger on the screen as the game sees it in a frame.

#include "platform/core/Math.h"

namespace sn {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};       ///< pixels from the lower-left corner
  Vec2 deltaPosition{0};  ///< movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace sn
