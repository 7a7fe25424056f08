#pragma once
// OpenDoorAbility: the ability to open a Door. Found and Lost (also scene messages) log it.

#include "interaction/Ability.h"

namespace sn {

class OpenDoorAbility : public Ability {
  SN_COMPONENT(OpenDoorAbility, Ability)

 public:
  static void Describe(TypeBuilder<OpenDoorAbility>& t);

  void Found();
  void Lost();
};

}  // namespace sn
