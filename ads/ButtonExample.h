#pragma once
// ButtonExample: a rewarded-ad button. A click asks the ads singleton for an ad; only an ad
// watched to the end announces the reward and starts a cooldown, whose end is kept in the
// preferences under "CooldownTime" + the object's name + its instance identifier (stable
// across launches: it comes from the object's place in its scene file). The value is a UTC
// moment in UtcClock's text form; a value that does not read as one counts as no cooldown and
// gives a warning. In a development build a cooldown begun in an earlier run is dropped.
//
// Each frame the button is interactable exactly while the cooldown is over, with textReady
// shown then and textWaiting otherwise.

#include <string>

#include "platform/core/UtcClock.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace sn {

class ButtonExample : public Component {
  SN_COMPONENT(ButtonExample, Component)

 public:
  /// The "zero" moment: no cooldown known yet.
  static constexpr UtcClock::TimePoint kNoTime{};

  Ref<UiText> textReady;
  Ref<UiText> textWaiting;
  std::string zoneId;
  float cooldownTime = 300;  ///< seconds after a finished ad; 0 or less: none
  int rewardAmount = 250;
  std::string _keyCooldownTime = "CooldownTime";

  static void Describe(TypeBuilder<ButtonExample>& t);

  void Awake() override;
  void Update() override;

  void ShowAd();
  void OnFinished();
  UtcClock::TimePoint GetCooldownTime();
  void ResetCooldownTime();

  const std::string& key() const { return _keyCooldownTime; }
  UtcClock::TimePoint cooldownEnd() const { return _rewardCooldownTime; }
  std::string cooldownText() const { return UtcClock::Format(_rewardCooldownTime); }

 private:
  void StoreCooldown();
  UtcClock::TimePoint StoredCooldown(const std::string& text) const;

  UtcClock::TimePoint _rewardCooldownTime = kNoTime;
  Ref<UiButton> _button;
};

}  // namespace sn
