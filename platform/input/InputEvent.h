#pragma once
// InputEvent: one device event, from the window backend or from an input script. Positions are
// in pixels from the lower-left corner of the screen.

#include <string>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace sn {

struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    MouseMove,  ///< position; delta is derived from the last position unless `hasDelta`
    MouseDown,  ///< button 0 left, 1 right, 2 middle
    MouseUp,
    MouseWheel,  ///< delta.y
    TouchDown,
    TouchMove,
    TouchUp,
    Text,    ///< typed text (UTF-8)
    Resize,  ///< new screen size in `position`
    Focus,   ///< `button` 1 gained, 0 lost
    Quit,    ///< the window was closed
  };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  int button = 0;
  int finger = 0;
  Vec2 position{0};
  Vec2 delta{0};
  bool hasDelta = false;
  std::string text;
};

}  // namespace sn
