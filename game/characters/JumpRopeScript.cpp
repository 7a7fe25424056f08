/*
 * Runs the jump-rope passes from two countdowns, jumpDelay before a pass and ropePosition during
 * it. Update starts a pass when the first runs out and calls Success when the second does, unless
 * ropeHit says the pass is already settled. RopeHit and Fail settle it early from outside, using
 * the same flags. Lines are spoken through the audio source that PlaytimeScript supplies.
 */
#include "game/characters/JumpRopeScript.h"

#include "game/characters/PlaytimeScript.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiText.h"

namespace sn {

void JumpRopeScript::Describe(TypeBuilder<JumpRopeScript>& t) {
  t.Field("jumpCount", &JumpRopeScript::jumpCount)
      .Field("rope", &JumpRopeScript::rope)
      .Field("ps", &JumpRopeScript::ps)
      .Field("playtime", &JumpRopeScript::playtime)
      .Field("jumps", &JumpRopeScript::jumps)
      .Field("jumpDelay", &JumpRopeScript::jumpDelay)
      .Field("ropePosition", &JumpRopeScript::ropePosition)
      .Field("ropeHit", &JumpRopeScript::ropeHit)
      .Field("jumpStarted", &JumpRopeScript::jumpStarted)
      .Message("Success", &JumpRopeScript::Success)
      .Message("RopeHit", &JumpRopeScript::RopeHit)
      .Message("Fail", &JumpRopeScript::Fail);
}

void JumpRopeScript::OnEnable() {
  // With ropePosition at 0, a false ropeHit would make Update count a jump during the opening
  // delay.
  ropeHit = true;
  jumpStarted = false;
  jumps = 0;
  jumpDelay = kOpeningDelay;
  ropePosition = 0;
  ShowCount();
  PlaytimeScript* girl = playtime.get();
  AudioSource* voice = GirlVoice();
  if (girl && voice && girl->aud_ReadyGo) voice->PlayOneShot(girl->aud_ReadyGo, 1.0f);
}

void JumpRopeScript::Update() {
  const float dt = time().deltaTime();
  if (jumpDelay > 0) {
    jumpDelay -= dt;
  } else if (!jumpStarted) {
    jumpStarted = true;
    // The countdown below runs in this same Update, so the pass loses its first frame's time at
    // once.
    ropePosition = kPassTime;
    if (Animator* animator = rope.get()) animator->SetTrigger("ActivateJumpRope");
    ropeHit = false;
  }
  // A pass that drops to 0 is counted on the next frame, not this one, which leaves a component
  // running later in the frame the chance to settle it first.
  if (ropePosition > 0) {
    ropePosition -= dt;
  } else if (!ropeHit) {
    ropeHit = true;
    Success();
    jumpStarted = false;
  }
}

void JumpRopeScript::Success() {
  PlaytimeScript* girl = playtime.get();
  AudioSource* voice = GirlVoice();
  if (voice) voice->Stop();
  // The clip is picked before the count goes up, so element 0 goes with the first jump. A short
  // list or an empty slot only leaves the number unspoken.
  if (girl && voice && jumps >= 0 && jumps < static_cast<int>(girl->aud_Numbers.size())) {
    const auto& number = girl->aud_Numbers[static_cast<size_t>(jumps)];
    if (number) voice->PlayOneShot(number, 1.0f);
  }
  jumps += 1;
  ShowCount();
  Log::Info("Jump rope: " + std::to_string(jumps) + "/5", ToText());
  jumpDelay = kDelayBetweenPasses;
  if (jumps < kJumpsToWin) return;
  if (voice) {
    // Cuts off the number started above, so the fifth count is followed at once by the
    // congratulation.
    voice->Stop();
    if (girl && girl->aud_Congrats) voice->PlayOneShot(girl->aud_Congrats, 1.0f);
  }
  if (PlayerScript* player = ps.get()) player->DeactivateJumpRope();
}

void JumpRopeScript::RopeHit() {
  ropeHit = true;
  Success();
  jumpStarted = false;
}

void JumpRopeScript::Fail() {
  jumps = 0;
  ShowCount();
  Log::Info("Jump rope: missed, back to 0/5", ToText());
  jumpDelay = kDelayAfterFail;
  // The pass under way ends uncounted; counting it at its end would undo the reset.
  ropeHit = true;
  jumpStarted = false;
  // Drops the rest of the pass; together with ropeHit this leaves Update nothing to do but run
  // down the delay.
  ropePosition = 0;
  PlaytimeScript* girl = playtime.get();
  AudioSource* voice = GirlVoice();
  if (girl && voice && girl->aud_Oops) voice->PlayOneShot(girl->aud_Oops, 1.0f);
}

void JumpRopeScript::ShowCount() {
  if (UiText* text = jumpCount.get()) text->text = std::to_string(jumps) + "/5";
}

AudioSource* JumpRopeScript::GirlVoice() {
  PlaytimeScript* girl = playtime.get();
  return girl ? girl->Voice() : nullptr;
}

}  // namespace sn
