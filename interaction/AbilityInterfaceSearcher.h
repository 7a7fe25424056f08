#pragma once
// AbilityInterfaceSearcher: sweeps a thin sphere (`radius`) from its object along its forward
// direction for `length` in every physics step and tells the abilities which interfaces came
// into view and which went out of it. Before its first frame it adds every Ability of
// `abilitiesOwner` to `abilities` (abilities listed in the scene stay, none twice).
//
// foundInterfaces holds one entry per hit of the latest sweep (an interface with two colliders
// hit twice is there twice); `interfaces` the distinct interfaces in view, oldest first. An
// interface is announced found once, when it enters `interfaces`, and lost once, when a sweep
// no longer hits it (the newest lost first); abilities hear each in list order.

#include <vector>

#include "platform/scene/Component.h"

namespace sn {

class Ability;
class AbilityInterface;

class AbilityInterfaceSearcher : public Component {
  SN_COMPONENT(AbilityInterfaceSearcher, Component)

 public:
  Ref<GameObject> abilitiesOwner;                      ///< whose abilities are told (the player)
  std::vector<Ref<Ability>> abilities;                 ///< told of finds and losses, in order
  std::vector<Ref<AbilityInterface>> interfaces;       ///< distinct interfaces in view
  std::vector<Ref<AbilityInterface>> foundInterfaces;  ///< one entry per hit of the last sweep
  float length = 5;                                    ///< sweep distance, world units
  float radius = 0.01f;                                ///< sweep sphere radius, world units

  static void Describe(TypeBuilder<AbilityInterfaceSearcher>& t);

  void Start() override;
  void FixedUpdate() override;

 private:
  void CollectHits();
  void ReportLost();
  void ForgetDestroyed();
};

}  // namespace sn
