#pragma once
// RovivSparyScript: the soda spray's cloud. Created in front of the player when the soda is
// used, it flies straight along its own forward direction at `speed` for 30 seconds and then
// removes its object. The velocity is written again every frame, so a wall or a body it meets
// can neither stop nor turn it. Characters with a RovivEffectScript that it overlaps take its
// body's velocity as their own (the cloud's object is tagged "ROVIV").

#include "platform/scene/Engine.h"

namespace sn {

class Rigidbody;

class RovivSparyScript : public Component {
  SN_COMPONENT(RovivSparyScript, Component)

 public:
  /// Seconds a cloud lives.
  static constexpr float kLifeSpan = 30;

  float speed = 0;     ///< flight speed, units per second (set on the template)
  float lifeSpan = 0;  ///< seconds left; the cloud goes once this falls below 0
  Ref<Rigidbody> rb;   ///< the cloud's own body, looked up when it is created

  static void Describe(TypeBuilder<RovivSparyScript>& t);

  void Awake() override;
  void Update() override;

 private:
  void Fly();
};

}  // namespace sn
