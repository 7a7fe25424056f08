#pragma once
// PickupScript: an item lying in the school. When "Action" goes down while the main camera's
// look ray hits an object bearing one of the six pickup names and the player stands strictly
// closer than 10 units to this pickup, the hit object is hidden and its item goes into the
// controller's inventory. As with the notebooks, the name test looks at whatever the ray hit
// and the distance test at the pickup running it.
//
// The test runs in Update and the taking in LateUpdate, so every pickup casts its ray while all
// of them are still in place and one press takes the aimed pickup once, whichever runs first.

#include <string>

#include "input/ButtonReader.h"
#include "platform/scene/Engine.h"

namespace sn {

class Camera;
class GameControllerScript;
struct CameraRay;

class PickupScript : public Component {
  SN_COMPONENT(PickupScript, Component)

 public:
  /// The player must stand strictly closer than this, units.
  static constexpr float kReach = 10;

  Ref<GameControllerScript> gc;
  Ref<Transform> player;

  /// The item identifier a pickup object's name stands for; 0 for any other name.
  static int ItemForName(const std::string& name);

  static void Describe(TypeBuilder<PickupScript>& t);

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  // What a variant of the pickup takes its aim from.
  /// Whether the player asked to take something this frame.
  virtual bool TakePressed() const;
  /// The look ray: from the camera along its forward direction.
  virtual CameraRay AimRay(const Camera& camera) const;

 private:
  Ref<GameObject> aimed_;  ///< the pickup hit by this frame's press, taken in LateUpdate
  ButtonReader action_{"Action"};
};

}  // namespace sn
