#include "game/autoplay/AutoplayBullySweeper.h"

#include "game/characters/BullyScript.h"
#include "game/player/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiButton.h"

namespace sn {

void AutoplayBullySweeper::Step(Engine& engine, const PlayerScript& player,
                                float unscaledDeltaTime) {
  WatchTheBully(engine, unscaledDeltaTime);
  // A carry flickers on and off at the edge of the sweeper's volume; only a carry that starts
  // after a second free, and its end after a second free, are told.
  if (Swept(player)) {
    if (!swept_) Log::Info("Autoplay: swept along by the sweeper");
    swept_ = true;
    freeFor_ = 0;
  } else if (swept_ && (freeFor_ += unscaledDeltaTime) >= kFreeTime) {
    swept_ = false;
    Log::Info("Autoplay: the sweeper let go");
  }
}

bool AutoplayBullySweeper::Swept(const PlayerScript& player) {
  return player.sweeping;
}

void AutoplayBullySweeper::WatchTheBully(Engine& engine, float unscaledDeltaTime) {
  if (!bully_) bully_ = engine.FindObjectOfType<BullyScript>(true);
  const BullyScript* bully = bully_.get();
  GameObject* button = bully ? bully->btnPass.get() : nullptr;
  if (!button || !button->activeInHierarchy()) {
    passIn_ = -1;
    return;
  }
  if (passIn_ < 0) {
    Log::Info("Autoplay: turned away by the bully with empty hands; pressing PASS");
    passIn_ = kPassDelay;
  }
  passIn_ -= unscaledDeltaTime;
  if (passIn_ > 0) return;
  if (UiButton* pass = button->GetComponent<UiButton>()) pass->Click();
  passIn_ = kPassDelay;  // once more later if the press did not take
}

}  // namespace sn
