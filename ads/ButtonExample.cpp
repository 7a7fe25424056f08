/*
 * Gates a button behind a cooldown that outlives the run. Awake reads the stored end moment,
 * Update compares the clock with it each frame, and ShowAd leaves a callback with OrvixAdsHelper.
 * When an ad finishes, that callback reaches OnFinished, which moves the end forward and stores it
 * again.
 */
#include "ads/ButtonExample.h"

#include <algorithm>
#include <chrono>

#include "ads/OrvixAdsHelper.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {
// Bounded to about 30 years either way, so a wild setting cannot overflow the clock.
std::chrono::seconds WholeSeconds(double s) {
  constexpr double kLongest = 1e9;
  // The negated comparison is also true for NaN, which becomes 0, while -5e9 becomes -1e9. The
  // cast below drops the fraction, so 2.9 gives 2 seconds.
  if (!(s > -kLongest)) s = s != s ? 0 : -kLongest;
  return std::chrono::seconds(static_cast<long long>(std::min(s, kLongest)));
}
}  // namespace

void ButtonExample::Describe(TypeBuilder<ButtonExample>& t) {
  t.Field("textReady", &ButtonExample::textReady)
      .Field("textWaiting", &ButtonExample::textWaiting)
      .Field("zoneId", &ButtonExample::zoneId)
      .Field("cooldownTime", &ButtonExample::cooldownTime)
      .Field("rewardAmount", &ButtonExample::rewardAmount)
      .Field("_keyCooldownTime", &ButtonExample::_keyCooldownTime)
      .State("cooldownEnd", &ButtonExample::cooldownText)
      .Message("ShowAd", &ButtonExample::ShowAd);
}

void ButtonExample::Awake() {
  _button = GetComponent<UiButton>();
  // The key must be completed before GetCooldownTime reads the preferences with it. It is appended
  // in place, so this may run only once per component.
  _keyCooldownTime += gameObject().name() + std::to_string(gameObject().instanceId());
  _rewardCooldownTime = GetCooldownTime();
}

UtcClock::TimePoint ButtonExample::GetCooldownTime() {
  // Any value but kNoTime counts as already read, so the preferences are consulted once.
  if (_rewardCooldownTime != kNoTime) return _rewardCooldownTime;
  const UtcClock& clock = UtcClock::Get();
  const Preferences* prefs = engine().GetService<Preferences>();
  if (prefs && prefs->HasKey(_keyCooldownTime)) {
    _rewardCooldownTime = StoredCooldown(prefs->GetString(_keyCooldownTime));
    const auto appStart = clock.Now() - WholeSeconds(time().unscaledTime());
    const auto cooldownStart = _rewardCooldownTime - WholeSeconds(cooldownTime);
    // The start of the run is now minus the unscaled running time. With a 300 s cooldown ending at
    // 12:03, the cooldown began at 11:58; a run started at 12:00 is later than that, so the
    // cooldown is reset.
    if (BuildInfo::Get().developmentBuild() && appStart > cooldownStart) ResetCooldownTime();
  } else {
    _rewardCooldownTime = clock.Now();
  }
  return _rewardCooldownTime;
}

UtcClock::TimePoint ButtonExample::StoredCooldown(const std::string& text) const {
  if (const auto parsed = UtcClock::Parse(text)) return *parsed;
  Log::Warning("Stored cooldown \"" + text.substr(0, 64) + "\" under " + _keyCooldownTime +
                   " is not a date and time; the button is available",
               ToText());
  return UtcClock::Get().Now();
}

void ButtonExample::ResetCooldownTime() {
  Log::Info("Cooldown time reset for: " + gameObject().name());
  _rewardCooldownTime = UtcClock::Get().Now();
  StoreCooldown();
}

void ButtonExample::StoreCooldown() {
  if (Preferences* prefs = engine().GetService<Preferences>())
    prefs->SetString(_keyCooldownTime, UtcClock::Format(_rewardCooldownTime));
}

void ButtonExample::Update() {
  if (!_button) return;
  // The comparison is strict: an end set to the current moment leaves the button waiting until the
  // clock has moved past it.
  const bool ready = UtcClock::Get().Now() > _rewardCooldownTime;
  _button->interactable = ready;
  if (textReady) textReady->gameObject().SetActive(ready);
  if (textWaiting) textWaiting->gameObject().SetActive(!ready);
}

void ButtonExample::ShowAd() {
  // The callback must be in place before the show, since the result handler reads it from a static
  // slot shared by all callers. It holds a Ref and tests it, so a button that is gone by the time
  // the ad ends is skipped.
  OrvixAdsHelper::onFinished = [self = Ref<ButtonExample>(this)] {
    if (self) self->OnFinished();
  };
  OrvixAdsHelper::ShowAd(engine(), zoneId);
}

void ButtonExample::OnFinished() {
  if (rewardAmount > 0) Log::Info("The player has earned a reward!");
  // With no cooldown the old end moment stays, already past, and nothing is stored.
  if (cooldownTime <= 0) return;
  _rewardCooldownTime = UtcClock::Get().Now() + WholeSeconds(cooldownTime);
  StoreCooldown();
  Log::Info("Next ad is available in " + sn::ToText(cooldownTime) + " seconds.");
}

}  // namespace sn
