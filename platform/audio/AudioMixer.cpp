#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/DecodedAudio.h"

namespace sn {

namespace {

float Loudness(const AudioVoice& v) {
  return std::max(v.gainLeft, v.gainRight);
}
// The speed a voice moves at: its pitch up to kMaxPitch; 0 for negative or non-finite pitches.
double PlaybackRate(float pitch) {
  if (!std::isfinite(pitch) || pitch <= 0) return 0.0;
  return std::min(static_cast<double>(pitch), static_cast<double>(AudioMixer::kMaxPitch));
}

// A voice fading out to silence still needs its last ramp rendered.
bool Heard(const AudioVoice& v) {
  return Loudness(v) > 0.0f || (v.rendered && std::max(v.lastLeft, v.lastRight) > 0.0f);
}

}  // namespace

void AudioMixer::Advance(AudioVoice& voice, size_t frames) {
  voice.lastLeft = voice.gainLeft;
  voice.lastRight = voice.gainRight;
  voice.rendered = true;
  if (voice.finished) return;
  const size_t length = voice.clip ? voice.clip->mixFrames() : 0;
  if (length == 0) {
    voice.finished = true;
    return;
  }
  const double pitch = PlaybackRate(voice.pitch);
  voice.position += static_cast<double>(frames) * pitch;
  const auto end = static_cast<double>(length);
  if (voice.position >= end) {
    if (voice.loop) {
      voice.position = std::fmod(voice.position, end);
    } else {
      voice.position = end;
      voice.finished = true;
    }
  }
}

namespace {

// Adds `count` frames of a voice at pitch 1 on whole frames, read from `src` (the clip's frames
// from where the voice is). `t0` is the ramp step of the first frame.
template <bool Stereo>
void MixWhole(const int16_t* __restrict src, size_t count, float* __restrict out, float l0,
              float dl, float r0, float dr, float t0) {
  const float left0 = l0 + dl * t0, right0 = r0 + dr * t0;
  const int n = static_cast<int>(count);  // buffers are far below 2^31 frames
  for (int k = 0; k < n; ++k) {
    const auto t = static_cast<float>(k);  // int to float converts in vector registers
    const float left = Stereo ? src[2 * k] : src[k];
    const float right = Stereo ? static_cast<float>(src[2 * k + 1]) : left;
    out[2 * k] += left * (left0 + dl * t);
    out[2 * k + 1] += right * (right0 + dr * t);
  }
}

// Adds `count` frames of a pitched voice from `pos`, interpolating linearly; returns the position
// after them. `data` holds the clip's frames from whole frame `first` = floor(pos) on, as far as
// the run reads, and for a loop that reaches the end the seam frame (the clip's first) after its
// last. Positions stay below the clip end within the run. The loop steps in 32.32 fixed point
// (cheaper than converting a double to an index every frame); the returned position is computed
// in double as Advance computes it.
template <bool Stereo>
double MixPitched(const int16_t* data, size_t first, size_t length, bool loop, double pos,
                  double pitch, size_t count, float* out, float l0, float dl, float r0, float dr,
                  float t0) {
  constexpr double kOne = 4294967296.0;  // 2^32
  constexpr float kFraction = 1.0f / 4294967296.0f;
  const float left0 = l0 + dl * t0, right0 = r0 + dr * t0;
  auto fixed = static_cast<uint64_t>(pos * kOne) - (static_cast<uint64_t>(first) << 32);
  const auto step = static_cast<uint64_t>(pitch * kOne);
  const size_t last = length - 1 - first;
  const int n = static_cast<int>(count);
  for (int k = 0; k < n; ++k) {
    const size_t index = std::min(static_cast<size_t>(fixed >> 32), last);
    const float frac = static_cast<float>(static_cast<uint32_t>(fixed)) * kFraction;
    const size_t next = index < last || loop ? index + 1 : index;
    float left, right;
    auto lerp = [frac](int16_t a, int16_t b) {
      return static_cast<float>(a) + static_cast<float>(b - a) * frac;
    };
    if constexpr (Stereo) {
      left = lerp(data[index * 2], data[next * 2]);
      right = lerp(data[index * 2 + 1], data[next * 2 + 1]);
    } else {
      left = right = lerp(data[index], data[next]);
    }
    const auto t = static_cast<float>(k);
    out[2 * k] += left * (left0 + dl * t);
    out[2 * k + 1] += right * (right0 + dr * t);
    fixed += step;
  }
  return pos + static_cast<double>(count) * pitch;
}

// The frames a pitched run of `count` frames from `pos` reads, from floor(pos) to the one after
// its last position (with a frame to spare for rounding), within the clip and its loop seam.
size_t PitchedReach(double pos, double pitch, size_t count, size_t length, bool loop) {
  const auto reach = static_cast<size_t>(pos + static_cast<double>(count) * pitch) + 2;
  return std::min(reach, loop ? length + 1 : length) - static_cast<size_t>(pos);
}

}  // namespace

void AudioMixer::MixVoice(AudioVoice& voice, float* out, size_t frames) {
  std::vector<int16_t> scratch;
  MixVoice(voice, out, frames, scratch);
}

void AudioMixer::MixVoice(AudioVoice& voice, float* out, size_t frames,
                          std::vector<int16_t>& scratch) {
  if (!voice.rendered) {
    voice.lastLeft = voice.gainLeft;
    voice.lastRight = voice.gainRight;
  }
  const size_t length = voice.clip ? voice.clip->mixFrames() : 0;
  if (!voice.finished && length > 0 && frames > 0) {
    const AudioClip& clip = *voice.clip;
    const bool stereo = voice.clip->channels() == 2;
    const double pitch = PlaybackRate(voice.pitch);
    // The gains carry the 16-bit scale, so the loops multiply each sample once.
    constexpr float kScale = 1.0f / DecodedAudio::kPcmScale;
    const float l0 = voice.lastLeft * kScale, r0 = voice.lastRight * kScale;
    const float dl = (voice.gainLeft * kScale - l0) / static_cast<float>(frames);
    const float dr = (voice.gainRight * kScale - r0) / static_cast<float>(frames);
    const auto end = static_cast<double>(length);
    double pos = voice.position;
    size_t i = 0;
    // Runs up to the clip end (or a loop's wrap), each in one tight loop.
    while (i < frames) {
      if (pos >= end) {
        if (!voice.loop) break;
        pos = std::fmod(pos, end);
      }
      size_t count = frames - i;
      if (pitch > 0) {
        const double left = std::ceil((end - pos) / pitch);
        if (left < static_cast<double>(count))
          count = std::max<size_t>(1, static_cast<size_t>(left));
      }
      const float t0 = static_cast<float>(i);
      float* dst = out + 2 * i;
      if (pitch == 1.0 && pos == std::floor(pos)) {
        const auto index = static_cast<size_t>(pos);
        count = std::min(count, length - index);
        const int16_t* data = clip.MixFrames(index, count, scratch).data();
        if (stereo) {
          MixWhole<true>(data, count, dst, l0, dl, r0, dr, t0);
        } else {
          MixWhole<false>(data, count, dst, l0, dl, r0, dr, t0);
        }
        pos += static_cast<double>(count);
      } else {
        const auto first = static_cast<size_t>(pos);
        const size_t reach = PitchedReach(pos, pitch, count, length, voice.loop);
        const int16_t* data = clip.MixFrames(first, reach, scratch).data();
        pos = stereo ? MixPitched<true>(data, first, length, voice.loop, pos, pitch, count, dst, l0,
                                        dl, r0, dr, t0)
                     : MixPitched<false>(data, first, length, voice.loop, pos, pitch, count, dst,
                                         l0, dl, r0, dr, t0);
      }
      i += count;
    }
  }
  Advance(voice, frames);
}

void AudioMixer::Mix(std::span<AudioVoice* const> voices, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const size_t frames = out.size() / 2;
  std::vector<int16_t> scratch;  // the stretch of a clip each voice plays, shared by the voices
  auto mixOrAdvance = [&](AudioVoice* v, bool audible) {
    if (audible && Heard(*v)) {
      MixVoice(*v, out.data(), frames, scratch);
    } else {
      Advance(*v, frames);
    }
  };
  if (voices.size() <= kMaxAudibleVoices) {
    for (AudioVoice* v : voices)
      mixOrAdvance(v, true);
  } else {
    std::vector<AudioVoice*> order(voices.begin(), voices.end());
    std::stable_sort(order.begin(), order.end(), [](const AudioVoice* a, const AudioVoice* b) {
      return Loudness(*a) > Loudness(*b);
    });
    for (size_t i = 0; i < order.size(); ++i)
      mixOrAdvance(order[i], i < kMaxAudibleVoices);
  }
}

}  // namespace sn
