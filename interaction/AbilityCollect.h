#pragma once
// AbilityCollect: the ability to collect things (InterfaceCollect). Its interaction is logged
// before it reaches the interface. Found and Lost (also scene messages) log the ability.

#include "interaction/Ability.h"

namespace sn {

class AbilityCollect : public Ability {
  SN_COMPONENT(AbilityCollect, Ability)

 public:
  static void Describe(TypeBuilder<AbilityCollect>& t);

  void StartInteraction() override;
  void Found();
  void Lost();
};

}  // namespace sn
