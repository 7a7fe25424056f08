/*
 * Keeps a list of matching interfaces and a focus on one of them, and raises events when a focus
 * is gained or the last interface goes. Found and lost calls change the list; ForgetDestroyed
 * handles interfaces that vanished without a lost call. Both kinds of loss end in
 * RefocusAfterLoss, and Update starts an interaction with whatever has the focus.
 */
#include "interaction/Ability.h"

#include <algorithm>

#include "interaction/AbilityInterface.h"
#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiMessages.h"

namespace sn {

void Ability::Describe(TypeBuilder<Ability>& t) {
  t.Field("interfaces", &Ability::interfaces)
      .Field("currInterface", &Ability::currInterface)
      .Field("onInterfaceFoundTargets", &Ability::onInterfaceFoundTargets)
      .Field("onInterfaceFoundMessages", &Ability::onInterfaceFoundMessages)
      .Field("onInterfaceLostTargets", &Ability::onInterfaceLostTargets)
      .Field("onInterfaceLostMessages", &Ability::onInterfaceLostMessages);
}

void Ability::Awake() {
  CheckUiMessages(onInterfaceFoundTargets, onInterfaceFoundMessages, "onInterfaceFound", *this);
  CheckUiMessages(onInterfaceLostTargets, onInterfaceLostMessages, "onInterfaceLost", *this);
}

void Ability::OnInterfaceFound(AbilityInterface& interf) {
  if (&interf.AbilityType() != &type()) return;  // exactly this class: a subclass does not match
  // A repeated report of the same interface must not add a second entry.
  if (std::find(interfaces.begin(), interfaces.end(), &interf) == interfaces.end()) {
    interfaces.emplace_back(&interf);
  }
  if (currInterface) return;
  currInterface = &interf;
  focused_ = true;
  RaiseFound();
}

void Ability::OnInterfaceLost(AbilityInterface& interf) {
  std::erase(interfaces, Ref<AbilityInterface>(&interf));
  if (currInterface != &interf) return;
  currInterface.reset();
  RefocusAfterLoss();
}

void Ability::ForgetDestroyed() {
  std::erase(interfaces, Ref<AbilityInterface>());
  // An empty currInterface while focused_ is still set means that the focus was destroyed, not
  // that there was none.
  if (focused_ && !currInterface) RefocusAfterLoss();
}

void Ability::RefocusAfterLoss() {
  // Destroyed entries go first, so that the front one taken below still exists. With A, B and C in
  // the list, losing A moves the focus to B and raises no event.
  std::erase(interfaces, Ref<AbilityInterface>());
  if (interfaces.empty()) {
    // Cleared before the event, so a later ForgetDestroyed does not report the same loss twice.
    focused_ = false;
    RaiseLost();
    return;
  }
  currInterface = interfaces.front();
}

void Ability::StartInteraction() {
  if (AbilityInterface* focus = currInterface.get()) focus->StartInteraction(this);
}

void Ability::Update() {
  if (!currInterface) return;
  const DeviceInput* input = engine().GetService<DeviceInput>();
  if (input && input->GetKeyDown(KeyCode::E)) StartInteraction();
}

void Ability::RaiseFound() {
  onInterfaceFound.Invoke();
  SendUiMessages(onInterfaceFoundTargets, onInterfaceFoundMessages, {}, *this);
}

void Ability::RaiseLost() {
  onInterfaceLost.Invoke();
  SendUiMessages(onInterfaceLostTargets, onInterfaceLostMessages, {}, *this);
}

}  // namespace sn
