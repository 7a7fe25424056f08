// Mixing cost: 32 voices rendered into one output buffer, as the audio system does once per
// frame, from clips at the mixer rate and at 22 050 Hz (the School's files, resampled as they
// play). Arguments: buffer frames (800 = one 60 Hz frame at 48 kHz, 1024 = a device period).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioMixer.h"

namespace {

constexpr int kVoices = 32;

std::shared_ptr<const sn::AudioClip> Tone(int channels, double seconds, int rate) {
  const auto frames = static_cast<size_t>(seconds * rate);
  std::vector<float> s;
  s.reserve(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      s.push_back(0.3f * static_cast<float>(std::sin(0.01 * static_cast<double>(i) * (c + 1))));
    }
  }
  return sn::AudioClip::FromSamples(std::move(s), channels, rate);
}

void Run(benchmark::State& state, int channels, float pitchSpread, bool moving,
         int rate = sn::kMixerRate) {
  const auto frames = static_cast<size_t>(state.range(0));
  const auto clip = Tone(channels, 2.0, rate);
  std::vector<sn::AudioVoice> voices(kVoices);
  std::vector<sn::AudioVoice*> list;
  for (int i = 0; i < kVoices; ++i) {
    voices[i].clip = clip;
    voices[i].loop = true;
    voices[i].pitch = 1.0f + pitchSpread * static_cast<float>(i) / kVoices;
    voices[i].position = 997.0 * i;
    voices[i].gainLeft = voices[i].gainRight = 0.5f;
    list.push_back(&voices[i]);
  }
  std::vector<float> out(frames * sn::kMixerChannels);
  int tick = 0;
  for (auto _ : state) {
    if (moving) {  // sources in the world: every voice's gains change every buffer
      ++tick;
      for (int i = 0; i < kVoices; ++i) {
        voices[i].gainLeft = 0.5f + 0.4f * std::sin(0.1f * static_cast<float>(tick + i));
        voices[i].gainRight = 1.0f - voices[i].gainLeft;
      }
    }
    sn::AudioMixer::Mix(list, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kVoices *
                          static_cast<int64_t>(frames));
}

void BM_Mix32Mono2D(benchmark::State& state) {
  Run(state, 1, 0.0f, false);
}
void BM_Mix32StereoPitched3D(benchmark::State& state) {
  Run(state, 2, 0.5f, true);
}
void BM_Mix32Mono2DFrom22k(benchmark::State& state) {
  Run(state, 1, 0.0f, false, 22050);
}
void BM_Mix32StereoPitched3DFrom22k(benchmark::State& state) {
  Run(state, 2, 0.5f, true, 22050);
}

// The output limiter on one buffer; argument 1 makes the sum loud enough to be limited all along.
void BM_Limit(benchmark::State& state) {
  const float level = state.range(1) ? 3.0f : 0.5f;
  const auto frames = static_cast<size_t>(state.range(0));
  std::vector<float> signal(frames * sn::kMixerChannels);
  for (size_t i = 0; i < signal.size(); ++i)
    signal[i] = level * static_cast<float>(std::sin(0.05 * static_cast<double>(i / 2)));
  sn::AudioLimiter limiter;
  std::vector<float> out(signal.size());
  for (auto _ : state) {
    out = signal;
    limiter.Process(out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frames));
}

}  // namespace

BENCHMARK(BM_Mix32Mono2D)->Arg(800)->Arg(1024);
BENCHMARK(BM_Mix32StereoPitched3D)->Arg(800)->Arg(1024);
BENCHMARK(BM_Mix32Mono2DFrom22k)->Arg(800);
BENCHMARK(BM_Mix32StereoPitched3DFrom22k)->Arg(800);
BENCHMARK(BM_Limit)->Args({800, 0})->Args({800, 1});

BENCHMARK_MAIN();
