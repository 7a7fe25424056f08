#pragma once
// Door: a door of the ability framework, opened by an OpenDoorAbility (subclasses included).
// Opening shows the `opened` sprite, switches the blocking collider off, publishes
// "DoorOpened" (payload EventList{door position (Vec3), 1.0f}) through the event manager and
// closes the door again after three seconds of scaled time; opening an open door restarts the
// three seconds. Every attempt is logged, also by abilities that cannot open it.

#include "interaction/AbilityInterface.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace sn {

class Door : public AbilityInterface {
  SN_COMPONENT(Door, AbilityInterface)

 public:
  static constexpr const char* kOpenedEvent = "DoorOpened";
  static constexpr float kOpenTime = 3;  ///< seconds

  Ref<Collider> col;         ///< blocks passage while closed
  AssetRef<Texture> closed;  ///< picture of the closed door
  AssetRef<Texture> opened;  ///< picture of the open door
  Ref<SpriteRenderer> sr;    ///< shows the current picture
  bool isOpened = false;
  float timer = 0;  ///< seconds until the door closes again

  static void Describe(TypeBuilder<Door>& t);

  const TypeInfo& AbilityType() const override;
  void StartInteraction(Ability* ability) override;

  void Start() override;
  void Update() override;

 private:
  void Show(const AssetRef<Texture>& picture);
  void SetBlocking(bool blocking);
};

}  // namespace sn
