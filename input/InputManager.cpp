/*
 * Keeps names and their values in parallel arrays indexed by slot, one group for axes and one for
 * buttons. Axis writes land in values directly, while SetButton gathers requests in toSet and
 * LateUpdate turns them into held states and edge flags through LateSetButton. Reads by name find
 * their slot first and extend the value arrays if they are shorter than the name list. Callers
 * reach the registry through Instance(), and the Axis and Button handles wrap that call.
 */
#include "input/InputManager.h"

#include <algorithm>

namespace sn {

Ref<InputManager> InputManager::instance;

void InputManager::Describe(TypeBuilder<InputManager>& t) {
  // After every other component's LateUpdate.
  t.Order(1 << 30)
      .Field("axes", &InputManager::axes)
      .Field("values", &InputManager::values)
      .Field("buttons", &InputManager::buttons);
}

InputManager& InputManager::Instance(Engine& engine) {
  if (!instance) {
    if (InputManager* found = engine.FindObjectOfType<InputManager>()) {
      // A registry already due for destruction is passed over, since names added to it would be
      // lost with it.
      if (!found->destroyRequested()) instance = found;
    }
  }
  if (!instance) {
    GameObject& object = engine.CreateObject("InputManager");
    InputManager& created = object.AddComponent<InputManager>();
    created.axes.clear();
    created.buttons.clear();
    // Assigned here as well, so the return below holds whether or not Awake has run by now.
    instance = &created;
  }
  return *instance;
}

void InputManager::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    // A duplicate removes only itself; its object stays. The names configured on it are kept
    // by the registry in use: when a control in an object that loads first registered a name,
    // Instance() made that registry before this one, the scene's own, came to life.
    for (const std::string& name : axes)
      instance->AddAxis(name);
    // AddAxis and AddButton skip names already present, so a name known to both registries keeps
    // its slot and state in the one in use.
    for (const std::string& name : buttons)
      instance->AddButton(name);
    engine().Destroy(*this);
  }
}

void InputManager::OnDestroy() {
  // The comparison keeps a duplicate's removal from clearing the registry in use.
  if (instance.get() == this) instance.reset();
}

void InputManager::Start() {
  // Names configured on the object get their slots here.
  values.insert(values.end(), axes.size(), 0.0f);
  // A button added before Start already has an entry, so one such name ends up with 2 entries
  // here. Slots come from name positions, so the surplus entry stays false until a later name
  // takes that slot.
  buttonsStates.insert(buttonsStates.end(), buttons.size(), false);
  buttonsDown.insert(buttonsDown.end(), buttons.size(), false);
  buttonsUp.insert(buttonsUp.end(), buttons.size(), false);
}

int InputManager::IndexOf(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Covers names loaded with the object but used before Start has given them entries: 3 names and 1
// value become 3 and 3. Existing values are kept.
void InputManager::GrowAxes() {
  while (values.size() < axes.size())
    values.push_back(0.0f);
}

// The three flag arrays grow in step, which lets callers test the size of just one of them.
void InputManager::GrowButtons() {
  while (buttonsStates.size() < buttons.size()) {
    buttonsStates.push_back(false);
    buttonsDown.push_back(false);
    buttonsUp.push_back(false);
  }
}

int InputManager::AxisSlot(const std::string& name) {
  const int i = IndexOf(axes, name);
  if (i >= 0 && static_cast<size_t>(i) >= values.size()) GrowAxes();
  return i;
}

int InputManager::ButtonSlot(const std::string& name) {
  const int i = IndexOf(buttons, name);
  if (i >= 0 && static_cast<size_t>(i) >= buttonsStates.size()) GrowButtons();
  return i;
}

void InputManager::AddAxis(const std::string& name) {
  // Several controls may register the same axis; a repeat leaves its current value alone.
  if (IndexOf(axes, name) >= 0) return;
  axes.push_back(name);
  // One push does not catch up for configured names that still lack entries; GrowAxes fills the
  // rest when a slot past the end is used.
  values.push_back(0.0f);
}

void InputManager::SetAxis(const std::string& name, float v) {
  const int i = AxisSlot(name);
  if (i >= 0) values[static_cast<size_t>(i)] = v;
}

float InputManager::GetAxis(const std::string& name) {
  const int i = AxisSlot(name);
  return i >= 0 ? values[static_cast<size_t>(i)] : 0.0f;
}

float InputManager::GetAxis(int id) {
  // This also catches the -1 that GetAxisId returns for an unknown name.
  if (id < 0 || id >= static_cast<int>(axes.size())) return 0.0f;
  if (static_cast<size_t>(id) >= values.size()) GrowAxes();
  return values[static_cast<size_t>(id)];
}

int InputManager::GetAxisId(const std::string& name) const {
  return IndexOf(axes, name);
}

void InputManager::AddButton(const std::string& name) {
  if (IndexOf(buttons, name) >= 0) return;
  buttons.push_back(name);
  buttonsStates.push_back(false);
  buttonsDown.push_back(false);
  buttonsUp.push_back(false);
}

void InputManager::SetButton(const std::string& name, bool v) {
  if (IndexOf(buttons, name) < 0) return;
  // try_emplace leaves an existing entry alone, so true then false and false then true both end as
  // true. A false releases the button only if no writer asked for true in the same frame, and a
  // button without a write keeps its held state.
  auto [it, inserted] = toSet.try_emplace(name, false);
  it->second = it->second || v;
}

bool InputManager::GetButton(const std::string& name) {
  const int i = ButtonSlot(name);
  return i >= 0 && buttonsStates[static_cast<size_t>(i)];
}

bool InputManager::GetButtonDown(const std::string& name) {
  const int i = ButtonSlot(name);
  return i >= 0 && buttonsDown[static_cast<size_t>(i)];
}

bool InputManager::GetButtonUp(const std::string& name) {
  const int i = ButtonSlot(name);
  return i >= 0 && buttonsUp[static_cast<size_t>(i)];
}

int InputManager::GetButtonId(const std::string& name) const {
  return IndexOf(buttons, name);
}

bool InputManager::GetButtonDown(int id) {
  if (id < 0 || id >= static_cast<int>(buttons.size())) return false;
  if (static_cast<size_t>(id) >= buttonsDown.size()) GrowButtons();
  return buttonsDown[static_cast<size_t>(id)];
}

void InputManager::LateSetButton(const std::string& name, bool v) {
  const int i = ButtonSlot(name);
  if (i < 0) return;
  const auto slot = static_cast<size_t>(i);
  // Both tests need the old state, so it is overwritten last. Writing true to a button already
  // held raises no flag.
  if (buttonsStates[slot] && !v) buttonsUp[slot] = true;
  if (!buttonsStates[slot] && v) buttonsDown[slot] = true;
  buttonsStates[slot] = v;
}

void InputManager::LateUpdate() {
  if (destroyRequested()) return;
  // Clearing comes before applying, so the flags set below last until the next step: a press
  // written during frame 5 reads as down in frame 6 and is cleared at the end of it.
  std::fill(buttonsUp.begin(), buttonsUp.end(), false);
  std::fill(buttonsDown.begin(), buttonsDown.end(), false);
  for (const auto& [name, v] : toSet)
    LateSetButton(name, v);
  toSet.clear();
}

// The handle keeps the engine and the name, not the registry, so it follows a replacement. It
// registers the name only here: in a new registry without that name, Get returns 0 and Set is
// dropped.
InputManager::Axis::Axis(Engine& engine, std::string axisName)
    : name(std::move(axisName)), engine_(&engine) {
  InputManager::Instance(*engine_).AddAxis(name);
}
float InputManager::Axis::Get() const {
  return InputManager::Instance(*engine_).GetAxis(name);
}
void InputManager::Axis::Set(float val) const {
  InputManager::Instance(*engine_).SetAxis(name, val);
}
// Axis writes apply at once, so several deltas in one frame add up; the sum is not clamped.
void InputManager::Axis::Update(float delta) const {
  Set(Get() + delta);
}

InputManager::Button::Button(Engine& engine, std::string buttonName)
    : name(std::move(buttonName)), engine_(&engine) {
  InputManager::Instance(*engine_).AddButton(name);
}
bool InputManager::Button::Get() const {
  return InputManager::Instance(*engine_).GetButton(name);
}
// A Get right after this still returns the earlier state, because the write waits in toSet until
// LateUpdate.
void InputManager::Button::Set(bool val) const {
  InputManager::Instance(*engine_).SetButton(name, val);
}

}  // namespace sn
