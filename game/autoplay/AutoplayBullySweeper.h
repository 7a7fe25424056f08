#pragma once
// AutoplayBullySweeper: how autoplay gets along with the bully and the sweeper. It walks its
// way whatever stands there: through the bully, who takes an item when there is one, and with
// the sweeper when it is carried along. Turned away empty-handed, it presses the bully's pass
// button after a moment, as a player would, and he goes. While carried, the driver does not
// take the lack of its own headway for being stuck.

#include "platform/scene/Ref.h"

namespace sn {

class BullyScript;
class Engine;
class PlayerScript;

class AutoplayBullySweeper {
 public:
  /// Unscaled seconds between the pass button showing and the press.
  static constexpr float kPassDelay = 0.5f;
  /// Unscaled seconds out of the sweeper's reach after which a carry counts as over.
  static constexpr float kFreeTime = 1;

  /// Call once a frame: presses a shown pass button in time and logs what happens.
  void Step(Engine& engine, const PlayerScript& player, float unscaledDeltaTime);
  /// Whether the sweeper is carrying the player.
  static bool Swept(const PlayerScript& player);

 private:
  void WatchTheBully(Engine& engine, float unscaledDeltaTime);

  Ref<BullyScript> bully_;
  float passIn_ = -1;   // seconds until the press; below 0 while no button shows
  bool swept_ = false;  // a carry is under way (as told in the log)
  float freeFor_ = 0;   // seconds since the sweeper last touched the player
};

}  // namespace sn
