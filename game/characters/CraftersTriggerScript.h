#pragma once
// CraftersTriggerScript: a trigger zone that steers the crafters. The player entering it sends
// them to goTarget; the player leaving it makes them flee to fleeTarget (and shows them while
// they go).

#include "platform/scene/Engine.h"

namespace sn {

class Collider;
class CraftersScript;

class CraftersTriggerScript : public Component {
  SN_COMPONENT(CraftersTriggerScript, Component)

 public:
  Ref<Transform> goTarget;    ///< where the crafters go when the player enters
  Ref<Transform> fleeTarget;  ///< where they flee when the player leaves
  Ref<CraftersScript> crafters;

  static void Describe(TypeBuilder<CraftersTriggerScript>& t);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Send(const Ref<Transform>& target, bool flee);
};

}  // namespace sn
