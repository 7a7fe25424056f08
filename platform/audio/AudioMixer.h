#pragma once
// AudioMixer: renders voices into interleaved stereo float buffers at kMixerRate and moves them
// on. Rendering and advancing leave a voice in exactly the same place, so a run with a sound
// device and a run without one (the null device only advances) agree on what is playing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/AudioVoice.h"

namespace sn {

class AudioMixer {
 public:
  /// Voices beyond this many (the quietest ones) are advanced without being rendered.
  static constexpr size_t kMaxAudibleVoices = 64;
  /// Pitches above this play at this speed; negative and non-finite pitches hold the voice.
  static constexpr float kMaxPitch = 8;

  /// Moves a voice on by `frames` mixer frames without rendering it.
  static void Advance(AudioVoice& voice, size_t frames);
  /// Adds the voice's next `frames` frames to `out` (interleaved stereo, at least 2 * frames
  /// values), ramping from the gains of its last render to its target gains; then advances it.
  static void MixVoice(AudioVoice& voice, float* out, size_t frames);
  /// As above, with the buffer a clip's frames are resampled into (kept between calls).
  static void MixVoice(AudioVoice& voice, float* out, size_t frames, std::vector<int16_t>& scratch);
  /// Fills `out` (interleaved stereo) with the sum of the voices, the loudest kMaxAudibleVoices
  /// of them rendered and the rest advanced silently. The sum is not limited: it may pass full
  /// scale, and AudioLimiter brings it back smoothly.
  static void Mix(std::span<AudioVoice* const> voices, std::span<float> out);
};

}  // namespace sn
