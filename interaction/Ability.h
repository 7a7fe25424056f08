#pragma once
// Ability: something the acting object (the player) can do to interactable things in view.
// The searcher tells it of every interface found and lost; it keeps those that accept exactly
// its own class, in the order they were found, and focuses on one of them: the first found
// while it had no focus, kept until that one is lost; then the oldest remaining one (without a
// found event) or none (with a lost event). The E key going down starts an interaction with
// the focus. The keyboard is read from the device, not the virtual input registry.
//
// onInterfaceFound / onInterfaceLost run their run-time listeners, then the scene's wiring:
// message onInterfaceFoundMessages[i] sent to object onInterfaceFoundTargets[i] (likewise for
// lost), for example "Found" to an AbilityCollect's own object.

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace sn {

class AbilityInterface;

class Ability : public Component {
  SN_COMPONENT(Ability, Component)

 public:
  std::vector<Ref<AbilityInterface>> interfaces;  ///< accepted interfaces in view, oldest first
  Ref<AbilityInterface> currInterface;            ///< the focus, or none
  UiEvent<> onInterfaceFound;                     ///< raised when the ability gains a focus
  UiEvent<> onInterfaceLost;                      ///< raised when it loses its last interface
  std::vector<Ref<GameObject>> onInterfaceFoundTargets;
  std::vector<std::string> onInterfaceFoundMessages;
  std::vector<Ref<GameObject>> onInterfaceLostTargets;
  std::vector<std::string> onInterfaceLostMessages;

  static void Describe(TypeBuilder<Ability>& t);

  void OnInterfaceFound(AbilityInterface& interf);
  void OnInterfaceLost(AbilityInterface& interf);
  /// Drops interfaces that were destroyed; a destroyed focus counts as lost.
  void ForgetDestroyed();

  virtual void Interacting() {}
  /// Starts an interaction with the focus, if there is one.
  virtual void StartInteraction();

  void Awake() override;
  void Update() override;

 protected:
  void RaiseFound();
  void RaiseLost();
  /// After the focus went away: the oldest remaining interface, or none and a lost event.
  void RefocusAfterLoss();

 private:
  bool focused_ = false;  // tells a destroyed focus (Ref reads none) from no focus
};

}  // namespace sn
