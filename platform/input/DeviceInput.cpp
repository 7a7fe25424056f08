/*
 * Turns queued device events into per-frame input state. Push just stores an event; BeginFrame
 * clears what lasted one frame, then runs the queue through Apply in arrival order, and the
 * getters read the result until the next BeginFrame. Held keys and buttons persist across frames,
 * while the down and up records last one frame. Fingers and, when enabled, the left mouse button
 * both go through TouchEvent, so they share one touch list.
 */
#include "platform/input/DeviceInput.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace sn {

namespace {
constexpr float kMouseAxisScale = 0.1f;
const char* const kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                             "Forward",    "Strafe",   "Run"};
}  // namespace

DeviceInput::DeviceInput() = default;

void DeviceInput::Push(const InputEvent& event) {
  pending_.push_back(event);
}

// One-frame state is cleared before the queue is applied, otherwise this frame's presses would be
// wiped. A key pressed and released between two frames shows in both GetKeyDown and GetKeyUp while
// GetKey reads false.
void DeviceInput::BeginFrame() {
  keysDown_.clear();
  keysUp_.clear();
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  mouseDelta_ = Vec2(0);
  mouseWheel_ = 0;
  typedText_.clear();
  // Touches that ended last frame leave the list; the others stand still until moved.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
  while (!pending_.empty()) {
    const InputEvent e = pending_.front();
    pending_.pop_front();
    Apply(e);
  }
}

void DeviceInput::Apply(const InputEvent& e) {
  const auto keyIndex = static_cast<size_t>(e.key);
  const bool validButton = e.button >= 0 && e.button < 3;
  switch (e.type) {
    case InputEvent::Type::KeyDown:
      // A second down for a key already held is dropped, so key repeat from the system does not
      // count as a new press. Index 0, KeyCode::None, is never recorded.
      if (keyIndex == 0 || keyIndex >= held_.size() || held_[keyIndex]) break;
      held_[keyIndex] = true;
      keysDown_.insert(e.key);
      break;
    case InputEvent::Type::KeyUp:
      if (keyIndex == 0 || keyIndex >= held_.size() || !held_[keyIndex]) break;
      held_[keyIndex] = false;
      keysUp_.insert(e.key);
      break;
    case InputEvent::Type::MouseMove:
      // The difference needs the old position, so it is taken before the assignment below. Moves
      // add up within a frame: from x 10 to 14 to 20 gives 4 + 6 = 10.
      mouseDelta_ += e.hasDelta ? e.delta : e.position - mousePosition_;
      mousePosition_ = e.position;
      if (mouseAsTouch_ && mouseHeld_[0]) TouchEvent(0, e.position, TouchPhase::Moved);
      break;
    case InputEvent::Type::MouseDown:
      if (!validButton) break;
      mousePosition_ = e.position;
      if (!mouseHeld_[e.button]) mouseDown_[e.button] = true;
      mouseHeld_[e.button] = true;
      if (mouseAsTouch_ && e.button == 0) TouchEvent(0, e.position, TouchPhase::Began);
      break;
    case InputEvent::Type::MouseUp:
      if (!validButton) break;
      mousePosition_ = e.position;
      if (mouseHeld_[e.button]) mouseUp_[e.button] = true;
      mouseHeld_[e.button] = false;
      if (mouseAsTouch_ && e.button == 0) TouchEvent(0, e.position, TouchPhase::Ended);
      break;
    case InputEvent::Type::MouseWheel:
      mouseWheel_ += e.delta.y;
      break;
    case InputEvent::Type::TouchDown:
      TouchEvent(e.finger, e.position, TouchPhase::Began);
      break;
    case InputEvent::Type::TouchMove:
      TouchEvent(e.finger, e.position, TouchPhase::Moved);
      break;
    case InputEvent::Type::TouchUp:
      TouchEvent(e.finger, e.position, TouchPhase::Ended);
      break;
    case InputEvent::Type::Text:
      typedText_ += e.text;
      break;
    case InputEvent::Type::Resize:
      screenSize_ = e.position;
      break;
    case InputEvent::Type::Focus:
      break;
    case InputEvent::Type::Quit:
      quitRequested_ = true;
      break;
  }
}

void DeviceInput::TouchEvent(int finger, Vec2 position, TouchPhase phase) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == finger; });
  if (phase == TouchPhase::Began) {
    if (it != touches_.end()) {
      it->position = position;  // a repeated down keeps the finger
      return;
    }
    touches_.push_back(Touch{finger, position, Vec2(0), TouchPhase::Began});
    return;
  }
  if (it == touches_.end()) return;  // moves and ups of unknown fingers are dropped
  it->deltaPosition += position - it->position;
  it->position = position;
  // A finger that lands and moves within one frame stays Began, so the game does not miss the
  // landing. Ended overrides even that: a tap that starts and ends in one frame is seen as Ended
  // alone.
  if (phase == TouchPhase::Ended || it->phase != TouchPhase::Began) it->phase = phase;
}

bool DeviceInput::GetKey(KeyCode key) const {
  const auto i = static_cast<size_t>(key);
  return i < held_.size() && held_[i];
}
bool DeviceInput::GetKeyDown(KeyCode key) const {
  return keysDown_.count(key) > 0;
}
bool DeviceInput::GetKeyUp(KeyCode key) const {
  return keysUp_.count(key) > 0;
}

bool DeviceInput::GetMouseButton(int b) const {
  // The range test comes first, so a bad index is never used on the array.
  return b >= 0 && b < 3 && mouseHeld_[b];
}
bool DeviceInput::GetMouseButtonDown(int b) const {
  return b >= 0 && b < 3 && mouseDown_[b];
}
bool DeviceInput::GetMouseButtonUp(int b) const {
  return b >= 0 && b < 3 && mouseUp_[b];
}

bool DeviceInput::HasAxis(const std::string& name) const {
  return std::any_of(std::begin(kAxes), std::end(kAxes), [&](const char* a) { return name == a; });
}

float DeviceInput::KeyAxis(KeyCode negative, KeyCode positive) const {
  return (GetKey(positive) ? 1.0f : 0.0f) - (GetKey(negative) ? 1.0f : 0.0f);
}

float DeviceInput::GetAxis(const std::string& name) {
  // Two key pairs pressed the same way count once. D and Right give 2, clamped to 1, so a stick at
  // -0.5 still brings the axis to 0.5; without this inner clamp the sum 1.5 would read as 1.
  const auto either = [](float a, float b) { return std::clamp(a + b, -1.0f, 1.0f); };
  if (name == "Horizontal") {
    return std::clamp(
        either(KeyAxis(KeyCode::A, KeyCode::D), KeyAxis(KeyCode::LeftArrow, KeyCode::RightArrow)) +
            stick_.x,
        -1.0f, 1.0f);
  }
  if (name == "Vertical") {
    return std::clamp(
        either(KeyAxis(KeyCode::S, KeyCode::W), KeyAxis(KeyCode::DownArrow, KeyCode::UpArrow)) +
            stick_.y,
        -1.0f, 1.0f);
  }
  // Mouse axes are not clamped: 30 pixels in a frame read as 3.
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisScale;
  if (name == "Forward") return KeyAxis(KeyCode::S, KeyCode::W);
  if (name == "Strafe") return KeyAxis(KeyCode::A, KeyCode::D);
  if (name == "Run") return GetKey(KeyCode::LeftShift) ? 1.0f : 0.0f;
  // insert reports true only for a name not seen before, which keeps a query made each frame from
  // flooding the log.
  if (reportedMissingAxes_.insert(name).second) {
    Log::Error("Input axis '" + name + "' is not set up");
  }
  return 0;
}

}  // namespace sn
