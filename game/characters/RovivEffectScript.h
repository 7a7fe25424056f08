#pragma once
// RovivEffectScript: makes a character with a navigation agent movable by outside pushers.
// While a pusher overlaps the character's trigger volume, every frame drives the agent with
// the pusher's velocity instead of its own steering:
//   the soda spray's cloud   (tag "ROVIV")          its body's velocity
//   the sweeper              (named "Vodoz Erori")  its agent's velocity plus a tenth of the
//                                                   character's own heading times its speed
// Each physics step in contact renews the push for one second (failSave); any collider that
// leaves the character's trigger volume ends it at once, until the next step in contact.
// When both overlap the character in one physics step, the cloud's push wins whatever order
// the contacts come in: the player aimed it, and the sweeper takes the character up again in
// the next step the cloud has passed.

#include "platform/scene/Engine.h"

namespace sn {

class Collider;
class NavMeshAgent;

class RovivEffectScript : public Component {
  SN_COMPONENT(RovivEffectScript, Component)

 public:
  /// Seconds a push outlasts the last contact with its pusher.
  static constexpr float kFailSave = 1;
  /// The share of its own heading and speed a swept character keeps.
  static constexpr float kOwnDrift = 0.1f;

  Ref<NavMeshAgent> agent;     ///< the character's own agent, looked up before the first frame
  Vec3 otherVelocity{0};       ///< the velocity the current pusher imposes
  bool inRoviv = false;        ///< a push is in force
  float failSave = 0;          ///< seconds the push lasts after the last contact
  bool cloudThisStep = false;  ///< the spray has pushed in the current physics step

  static void Describe(TypeBuilder<RovivEffectScript>& t);

  /// Puts the character under a push of `velocity` for the next kFailSave seconds.
  void Push(Vec3 velocity);
  /// The velocity a sweeper moving at `sweeperVelocity` gives a character heading along
  /// `ownForward` whose agent's speed is `ownSpeed`.
  static Vec3 SweptVelocity(Vec3 sweeperVelocity, Vec3 ownForward, float ownSpeed);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace sn
