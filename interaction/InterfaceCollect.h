#pragma once
// InterfaceCollect: a thing that an AbilityCollect (subclasses included) collects: its object
// is switched off, so it drops out of the next sweep and every ability hears it is lost.

#include "interaction/AbilityInterface.h"

namespace sn {

class InterfaceCollect : public AbilityInterface {
  SN_COMPONENT(InterfaceCollect, AbilityInterface)

 public:
  const TypeInfo& AbilityType() const override;
  void StartInteraction(Ability* ability) override;
};

}  // namespace sn
