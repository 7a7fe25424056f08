#pragma once
// InputManager: the virtual input registry, the one place gameplay reads its controls from.
// Named axes hold a float each and take writes at once; named buttons hold a held state and
// one-frame down/up flags, and their writes are collected during the frame and applied together
// in the registry's after-frame step (it runs after every other component's LateUpdate), so a
// press is seen by every reader on the following frame, with the down flag up for exactly that
// frame. Writes within one frame are ORed. Unregistered names read as 0 or false and writes to
// them are dropped; nothing here logs.
//
// There is one registry at a time (InputManager::instance); a second one destroys its own
// component when it is created, handing its configured names to the one in use, so the order
// in which a scene's objects come to life cannot lose names. Instance() finds an active one or
// creates one on a new object named "InputManager".

#include <map>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace sn {

class InputManager : public Component {
  SN_COMPONENT(InputManager, Component)

 public:
  /// The registry in use; missing when none exists or it was destroyed.
  static Ref<InputManager> instance;

  /// The registry in use, found among the loaded scenes or created.
  static InputManager& Instance(Engine& engine);

  std::vector<std::string> axes;      ///< registered axis names, in registration order
  std::vector<float> values;          ///< slot i: value of axes[i]
  std::vector<std::string> buttons;   ///< registered button names, in registration order
  std::vector<bool> buttonsStates;    ///< slot i: button i is held
  std::vector<bool> buttonsDown;      ///< slot i: went down at the last after-frame step
  std::vector<bool> buttonsUp;        ///< slot i: went up at the last after-frame step
  std::map<std::string, bool> toSet;  ///< button writes pending for this frame

  static void Describe(TypeBuilder<InputManager>& t);

  void AddAxis(const std::string& name);
  void SetAxis(const std::string& name, float v);
  float GetAxis(const std::string& name);
  float GetAxis(int id);
  int GetAxisId(const std::string& name) const;

  void AddButton(const std::string& name);
  void SetButton(const std::string& name, bool v);
  bool GetButton(const std::string& name);
  bool GetButtonDown(const std::string& name);
  bool GetButtonUp(const std::string& name);
  /// A button's slot, or -1; a slot keeps its name for the registry's life (names are only
  /// added), so a reader may keep it instead of the name.
  int GetButtonId(const std::string& name) const;
  /// The down flag of slot `id`; false for a slot out of range.
  bool GetButtonDown(int id);
  void LateSetButton(const std::string& name, bool v);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// A handle to one named axis; every call goes through Instance().
  class Axis {
   public:
    Axis(Engine& engine, std::string name);
    float Get() const;
    void Set(float val) const;
    void Update(float delta) const;
    std::string name;

   private:
    Engine* engine_;
  };

  /// A handle to one named button; Set is a deferred button write.
  class Button {
   public:
    Button(Engine& engine, std::string name);
    bool Get() const;
    void Set(bool val) const;
    std::string name;

   private:
    Engine* engine_;
  };

 private:
  static int IndexOf(const std::vector<std::string>& names, const std::string& name);
  /// The axis slot of a registered name (grown as needed), or -1.
  int AxisSlot(const std::string& name);
  int ButtonSlot(const std::string& name);
  void GrowAxes();
  void GrowButtons();
};

}  // namespace sn
