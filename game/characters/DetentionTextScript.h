#pragma once
// DetentionTextScript: the detention notice on the heads-up display. While the office door's
// lock time is above 0 its text reads "You have detention! \n<seconds> seconds remain!" with
// the seconds rounded up; otherwise it is empty. It follows the lock time, not the lock, so an
// early escape with the keys still shows the time the sentence had left.

#include <string>

#include "platform/scene/Engine.h"

namespace sn {

class DoorScript;
class UiText;

class DetentionTextScript : public Component {
  SN_COMPONENT(DetentionTextScript, Component)

 public:
  Ref<DoorScript> door;  ///< the office door
  Ref<UiText> text;      ///< looked up before the first frame

  static void Describe(TypeBuilder<DetentionTextScript>& t);

  /// The notice for `lockTime` seconds of lock left (empty at 0 or less).
  static std::string Notice(float lockTime);

  void Start() override;
  void Update() override;
};

}  // namespace sn
