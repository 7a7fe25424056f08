#pragma once
// NearExitTriggerScript: the volume in front of an entrance. In finale mode the
// player's trigger passing into it counts one exit (up to three) and closes
// that entrance again. Every trigger collider that enters is logged; solid
// colliders are ignored.

#include "platform/scene/Engine.h"

namespace sn {

class EntranceScript;
class GameControllerScript;

class NearExitTriggerScript : public Component {
  SN_COMPONENT(NearExitTriggerScript, Component)

 public:
  /// No exit counts once this many have.
  static constexpr int kMaxExits = 3;

  Ref<GameControllerScript> gc;
  Ref<EntranceScript> es;  ///< the wall of the same entrance

  static void Describe(TypeBuilder<NearExitTriggerScript>& t);

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sn
