#pragma once
// AutoplayDetention: how autoplay serves a detention. While the player stands in the office
// volume ("Office Trigger") and the player's office door is locked with lock time left, the
// driver gives no input at all: it neither tries the locked door nor wanders the office, and
// it never uses the keys, so it never escapes. Once the lock is over it walks on, opening the
// shut office door like any other door in its way. It logs the start and the end of each
// detention ("Autoplay: serving detention, 15 s", "Autoplay: detention over").
//
// The driver keeps the school's other rules by never holding "Run" and by walking the
// navigation mesh's paths, which never pass through a faculty room (each has one door).

#include "platform/scene/Ref.h"

namespace sn {

class Collider;
class Engine;
class PlayerScript;

class AutoplayDetention {
 public:
  /// True while the player is held in the office; the driver then stands still.
  bool Serving(Engine& engine, const PlayerScript& player);

 private:
  bool InOffice(Engine& engine, const PlayerScript& player);

  Ref<Collider> office_;
  bool serving_ = false;
};

}  // namespace sn
