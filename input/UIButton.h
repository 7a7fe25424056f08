#pragma once
// UIButton: an on-screen button that holds one virtual button of the registry (btnName). It is
// the one writer of its name: fingers on it, its key and its optional second key, and a mouse
// button while the cursor is locked all fold into one held state, which it writes only when
// that state changes, so a key and a finger never undo each other's press.
//
// Fingers: a pointer that goes down on the button holds it until it lifts or slides off the
// button; several fingers hold it until the last one leaves. A finger that goes down and up
// between two frames still presses the button for one frame. It takes the pointer events
// itself, from the moment it exists, so a button on an overlay that has just opened already
// takes a finger in the next frame's event pass (which runs before its first frame work).
//
// With an empty btnName the button takes the name of its key ("Space"). Disabling the button
// releases it.

#include <set>
#include <string>

#include "platform/input/KeyCode.h"
#include "platform/scene/Engine.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace sn {

class DeviceInput;

class UIButton : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerExitHandler {
  SN_COMPONENT(UIButton, Component)

 public:
  KeyCode key = KeyCode::None;     ///< the keyboard key that also holds the button
  std::string btnName;             ///< the virtual button written
  KeyCode altKey = KeyCode::None;  ///< a second key
  int mouseButton = -1;            ///< 0 left, 1 right, 2 middle; counts while the cursor is locked

  static void Describe(TypeBuilder<UIButton>& t);

  /// Deferred writes of the button (held / released), as the registry applies them.
  void Down();
  void Up();

  /// True while a finger, a key or the mouse holds it (as last written).
  bool held() const { return written_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool DeviceHolds();

  std::set<int> pointers_;
  const DeviceInput* device_ = nullptr;  // looked up until found (services outlive components)
  bool tapped_ = false;                  // a finger went down since the last Update
  bool written_ = false;
};

}  // namespace sn
