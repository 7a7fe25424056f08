#include "platform/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"

namespace sn {

namespace {

// The envelope recovers toward a little above 1 and stops at 1, so it reaches 1 exactly (and
// the output is bit-exact again) in finite time instead of only coming close.
constexpr float kReleaseTarget = 1.001f;
const float kReleaseStep =
    static_cast<float>(1.0 - std::exp(-1.0 / (AudioLimiter::kReleaseSeconds * kMixerRate)));

float Finite(float s) {
  return std::isfinite(s) ? s : 0.0f;
}

}  // namespace

AudioLimiter::AudioLimiter() {
  envelopes_.fill(1.0f);
  envelopeSum_ = static_cast<double>(kWindow);
}

float AudioLimiter::HeldGain(float needed) {
  while (needsCount_ > 0 && needs_[needsFront_].frame + kWindow <= frame_) {
    needsFront_ = (needsFront_ + 1) % kWindow;
    --needsCount_;
  }
  if (needed < 1.0f) {
    // Gains at or above the new one can never be the window's minimum again.
    while (needsCount_ > 0 && needs_[(needsFront_ + needsCount_ - 1) % kWindow].gain >= needed)
      --needsCount_;
    needs_[(needsFront_ + needsCount_) % kWindow] = {frame_, needed};
    ++needsCount_;
  }
  return needsCount_ > 0 ? needs_[needsFront_].gain : 1.0f;
}

float AudioLimiter::SmoothedGain(float envelope) {
  float& oldest = envelopes_[envelopeIndex_];
  if (oldest < 1.0f) --reducedCount_;
  if (envelope < 1.0f) ++reducedCount_;
  envelopeSum_ += static_cast<double>(envelope) - static_cast<double>(oldest);
  oldest = envelope;
  envelopeIndex_ = (envelopeIndex_ + 1) % kWindow;
  if (reducedCount_ == 0) {
    envelopeSum_ = static_cast<double>(kWindow);  // drops the rounding the sum has gathered
    return 1.0f;
  }
  return static_cast<float>(envelopeSum_ / static_cast<double>(kWindow));
}

void AudioLimiter::Process(std::span<float> stereo) {
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    const float left = Finite(stereo[2 * i]);
    const float right = Finite(stereo[2 * i + 1]);
    const float peak = std::max(std::abs(left), std::abs(right));
    const float needed = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Every frame of the window gets a gain no higher than the one the newest frame needs, and
    // the frame leaving the delay line gets the window's average: so the gain falls in a
    // straight line over the look-ahead and is low enough when the peak goes out.
    const float released = std::min(1.0f, envelope_ + (kReleaseTarget - envelope_) * kReleaseStep);
    envelope_ = std::min(HeldGain(needed), released);
    gain_ = SmoothedGain(envelope_);

    float& delayedLeft = delay_[2 * delayIndex_];
    float& delayedRight = delay_[2 * delayIndex_ + 1];
    stereo[2 * i] = delayedLeft * gain_;
    stereo[2 * i + 1] = delayedRight * gain_;
    delayedLeft = left;
    delayedRight = right;
    delayIndex_ = (delayIndex_ + 1) % kLookAheadFrames;
    ++frame_;
  }
}

}  // namespace sn
