#pragma once
// AbilityInterface: an interactable thing. It names the one ability class that may use it
// (AbilityType; abilities of any other class, subclasses included, ignore it) and reacts when
// an ability starts an interaction with it.

#include "platform/scene/Component.h"

namespace sn {

class Ability;

class AbilityInterface : public Component {
  SN_COMPONENT(AbilityInterface, Component)

 public:
  virtual void Interact() {}
  /// The reaction to `ability` (which may be missing); nothing in the base.
  virtual void StartInteraction(Ability* /*ability*/) {}
  /// The ability class that may use this interface.
  virtual const TypeInfo& AbilityType() const;
};

}  // namespace sn
