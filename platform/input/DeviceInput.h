#pragma once
// DeviceInput: the device input service: the touch list, the screen size, keys by key code, the
// mouse, cursor lock and visibility, typed text and the engine's named input axes. Events come
// from the window backend or an input script through Push(); the frame's BeginFrame applies
// them, so a key pressed before frame N reads as down during frame N.
//
// Engine axes: "Horizontal" (A/D, Left/Right arrows, game pad stick x), "Vertical" (W/S,
// Up/Down arrows, stick y), "Mouse X"/"Mouse Y" (mouse movement this frame, in pixels times
// 0.1), "Forward" (W/S), "Strafe" (A/D), "Run" (Left Shift), each in [-1, 1] for keys.
// Asking for an axis that does not exist logs an error once per name and reads 0; HasAxis tells
// beforehand.
//
// With mouse-as-touch on (SetMouseAsTouch, or --mouse-touch on the command line), the left
// mouse button also acts as finger 0, so touch controls can be tried on a desktop.

#include <array>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"
#include "platform/scene/Service.h"

namespace sn {

class DeviceInput : public Service {
 public:
  DeviceInput();

  /// Queues an event for the next BeginFrame.
  void Push(const InputEvent& event);
  void BeginFrame() override;

  // Keys
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKeyDown() const { return !keysDown_.empty(); }

  // Mouse
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  float mouseWheel() const { return mouseWheel_; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;

  // Touches
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  bool mouseAsTouch() const { return mouseAsTouch_; }

  // Text typed this frame
  const std::string& typedText() const { return typedText_; }

  // Screen and cursor
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  /// The cursor as it is: the game's wish, unless something holds it free.
  bool cursorLocked() const { return cursorLocked_ && !cursorHeldFree_; }
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
  bool cursorVisible() const { return cursorVisible_ || cursorHeldFree_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  /// While held (an ad over the game), the cursor is free and shown whatever the game asks;
  /// the game's wishes made meanwhile, even from a scene loaded under it, apply on release.
  void HoldCursorFree(bool held) { cursorHeldFree_ = held; }
  bool quitRequested() const { return quitRequested_; }

  // Engine axes
  bool HasAxis(const std::string& name) const;
  /// The axis value; 0 (and an error logged once) for a name that does not exist.
  float GetAxis(const std::string& name);
  /// The game pad stick, set by the window backend, each in [-1, 1].
  void SetStick(Vec2 stick) { stick_ = stick; }

 private:
  void Apply(const InputEvent& e);
  void TouchEvent(int finger, Vec2 position, TouchPhase phase);
  float KeyAxis(KeyCode negative, KeyCode positive) const;

  std::deque<InputEvent> pending_;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> held_{};
  std::set<KeyCode> keysDown_;
  std::set<KeyCode> keysUp_;
  std::array<bool, 3> mouseHeld_{};
  std::array<bool, 3> mouseDown_{};
  std::array<bool, 3> mouseUp_{};
  Vec2 mousePosition_{0};
  Vec2 mouseDelta_{0};
  float mouseWheel_ = 0;
  std::vector<Touch> touches_;
  bool mouseAsTouch_ = false;
  std::string typedText_;
  Vec2 screenSize_{1280, 720};
  Vec2 stick_{0};
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
  bool cursorHeldFree_ = false;
  bool quitRequested_ = false;
  std::set<std::string> reportedMissingAxes_;
};

}  // namespace sn
