// The output limiter on summed signals: the ceiling holds, the gain moves smoothly and is shared by
// both channels, quiet sound passes bit for bit, the gain recovers after a burst, and the real
// game-over buzz started every frame stays under full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

constexpr size_t kDelay = AudioLimiter::kLookAheadFrames;
// The most the gain may move from one frame to the next: a fall spread over the look-ahead.
constexpr float kMaxGainStep = 1.0f / float(kDelay + 1) + 1e-6f;

using Stereo = std::vector<float>;  // interleaved left, right

float Sine(size_t frame, double hertz, double amplitude) {
  return float(amplitude * std::sin(2 * std::numbers::pi * hertz * double(frame) / kMixerRate));
}

// `copies` sines, each 0.5 s long, started every 800 frames (one per 60 Hz frame). At 420 Hz the
// step is seven whole periods, so the copies add up in phase: the loudest case.
Stereo OverlappingSines(int copies, double amplitude) {
  const size_t length = kMixerRate / 2, step = 800;
  Stereo s(2 * (step * size_t(copies) + length), 0.0f);
  for (int c = 0; c < copies; ++c) {
    for (size_t i = 0; i < length; ++i) {
      const size_t at = step * size_t(c) + i;
      s[2 * at] += Sine(i, 420, amplitude);
      s[2 * at + 1] += Sine(i, 420, amplitude);
    }
  }
  return s;
}

Stereo LoneSpike() {
  Stereo s(2 * 4000, 0.0f);
  for (size_t i = 0; i < 4000; ++i)
    s[2 * i] = s[2 * i + 1] = Sine(i, 300, 0.3);
  s[2 * 2000] = 4.0f;
  s[2 * 2000 + 1] = -4.0f;
  return s;
}

Stereo SquareBurst() {
  Stereo s(2 * 24000, 0.0f);
  for (size_t i = 0; i < 24000; ++i) {
    const bool loud = i >= 4800 && i < 14400;
    const float v = loud ? ((i / 240) % 2 ? 2.5f : -2.5f) : Sine(i, 220, 0.4);
    s[2 * i] = s[2 * i + 1] = v;
  }
  return s;
}

Stereo OneLoudChannel() {
  Stereo s(2 * 9600, 0.0f);
  for (size_t i = 0; i < 9600; ++i) {
    s[2 * i] = Sine(i, 200, 3.0);
    s[2 * i + 1] = Sine(i, 650, 0.2);
  }
  return s;
}

// Processes `in` one frame at a time; returns the output and the gain of every frame.
Stereo LimitFrameByFrame(const Stereo& in, std::vector<float>& gains) {
  AudioLimiter limiter;
  Stereo out = in;
  gains.clear();
  for (size_t i = 0; i < out.size() / 2; ++i) {
    limiter.Process(std::span(out).subspan(2 * i, 2));
    gains.push_back(limiter.gain());
  }
  return out;
}

float Delayed(const Stereo& in, size_t frame, int channel) {
  return frame < kDelay ? 0.0f : in[2 * (frame - kDelay) + size_t(channel)];
}

float LargestStep(const Stereo& s) {
  float largest = 0;
  for (size_t i = 2; i < s.size(); ++i)
    largest = std::max(largest, std::abs(s[i] - s[i - 2]));
  return largest;
}

struct LoudSignal {
  const char* name;
  Stereo (*make)();
};

class LimiterOnLoudSignals : public ::testing::TestWithParam<LoudSignal> {};

// Whatever the sum, the output stays under the ceiling, is the delayed input times one gain for
// both channels, that gain moves by small steps (no clicks, no clipped tops), and no output step
// is larger than the input's largest.
TEST_P(LimiterOnLoudSignals, StaysUnderTheCeilingWithoutClippingOrClicks) {
  const Stereo in = GetParam().make();
  std::vector<float> gains;
  const Stereo out = LimitFrameByFrame(in, gains);
  float lowest = 1;
  for (size_t i = 0; i < gains.size(); ++i) {
    ASSERT_LE(std::abs(out[2 * i]), AudioLimiter::kCeiling * 1.00001f) << "frame " << i;
    ASSERT_LE(std::abs(out[2 * i + 1]), AudioLimiter::kCeiling * 1.00001f) << "frame " << i;
    for (int c = 0; c < 2; ++c)
      ASSERT_EQ(out[2 * i + size_t(c)], Delayed(in, i, c) * gains[i]) << "frame " << i;
    ASSERT_GT(gains[i], 0.0f);
    ASSERT_LE(gains[i], 1.0f);
    if (i > 0) {
      ASSERT_LE(std::abs(gains[i] - gains[i - 1]), kMaxGainStep) << "frame " << i;
    }
    lowest = std::min(lowest, gains[i]);
  }
  EXPECT_LT(lowest, 0.5f);  // the signal was loud enough to be limited
  EXPECT_LE(LargestStep(out), LargestStep(in));
}

INSTANTIATE_TEST_SUITE_P(Sums, LimiterOnLoudSignals,
                         ::testing::Values(LoudSignal{"ThirtyOverlappingSines",
                                                      [] { return OverlappingSines(30, 0.6); }},
                                           LoudSignal{"LoneSpike", LoneSpike},
                                           LoudSignal{"SquareBurst", SquareBurst},
                                           LoudSignal{"OneLoudChannel", OneLoudChannel}),
                         [](const auto& signal) { return std::string(signal.param.name); });

// Buffers of any size give the same output: the state carries over between them.
TEST(AudioLimiterTest, BufferSizeDoesNotChangeTheOutput) {
  const Stereo in = OverlappingSines(30, 0.6);
  std::vector<float> gains;
  const Stereo byFrame = LimitFrameByFrame(in, gains);
  AudioLimiter limiter;
  Stereo byBuffer = in;
  for (size_t at = 0; at < byBuffer.size(); at += 2 * 800)
    limiter.Process(
        std::span(byBuffer).subspan(at, std::min<size_t>(2 * 800, byBuffer.size() - at)));
  EXPECT_EQ(byBuffer, byFrame);
}

// Below the ceiling the sound only goes out later: bit for bit, with silence first.
TEST(AudioLimiterTest, QuietSoundPassesUnchanged) {
  Stereo in(2 * 9600);
  for (size_t i = 0; i < 9600; ++i) {
    in[2 * i] = Sine(i, 440, 0.5) + Sine(i, 97, 0.38);
    in[2 * i + 1] = -in[2 * i];
  }
  AudioLimiter limiter;
  Stereo out = in;
  limiter.Process(out);
  for (size_t i = 0; i < 9600; ++i)
    for (int c = 0; c < 2; ++c)
      ASSERT_EQ(out[2 * i + size_t(c)], Delayed(in, i, c)) << "frame " << i;
  EXPECT_EQ(limiter.gain(), 1.0f);
}

// After a loud burst the gain climbs back without falling again and without a jump, and within
// a second the sound passes bit for bit once more.
TEST(AudioLimiterTest, GainRecoversAfterABurst) {
  Stereo in = OverlappingSines(30, 0.6);
  const size_t burstEnd = in.size() / 2;
  for (size_t i = 0; i < size_t(kMixerRate) * 3 / 2; ++i) {
    in.push_back(Sine(i, 440, 0.5));
    in.push_back(Sine(i, 440, 0.5));
  }
  std::vector<float> gains;
  const Stereo out = LimitFrameByFrame(in, gains);
  EXPECT_LT(*std::min_element(gains.begin(), gains.begin() + long(burstEnd)), 0.1f);
  const size_t quiet = burstEnd + kDelay;  // the last loud frame has gone out
  size_t restored = gains.size();
  for (size_t i = quiet + 1; i < gains.size(); ++i) {
    ASSERT_GE(gains[i], gains[i - 1]) << "frame " << i;
    ASSERT_LE(gains[i] - gains[i - 1], kMaxGainStep) << "frame " << i;
    if (gains[i] == 1.0f && restored == gains.size()) restored = i;
  }
  ASSERT_LT(restored, quiet + size_t(kMixerRate)) << "the gain did not come back within 1 s";
  for (size_t i = restored; i < gains.size(); ++i)
    ASSERT_EQ(out[2 * i], Delayed(in, i, 0)) << "frame " << i;
}

// A broken sample (NaN or infinity) goes out as silence and leaves the limiter working.
TEST(AudioLimiterTest, NonFiniteSamplesDoNotStick) {
  Stereo in(2 * 2000);
  for (size_t i = 0; i < 2000; ++i)
    in[2 * i] = in[2 * i + 1] = Sine(i, 440, 0.5);
  in[2 * 100] = std::nanf("");
  in[2 * 100 + 1] = INFINITY;
  AudioLimiter limiter;
  Stereo out = in;
  limiter.Process(out);
  EXPECT_EQ(out[2 * (100 + kDelay)], 0.0f);
  EXPECT_EQ(out[2 * (100 + kDelay) + 1], 0.0f);
  for (size_t i = 101 + kDelay; i < 2000; ++i)
    ASSERT_EQ(out[2 * i], Delayed(in, i, 0)) << "frame " << i;
}

// The game-over buzz as the game plays it: the real clip started again every 60 Hz frame for
// half a second, thirty overlapping copies, through the audio system to the device.
TEST(AudioLimiterTest, BuzzStartedEveryFrameStaysUnderFullScale) {
  Log::Get().SetStderrEnabled(false);
  Engine engine;
  const char* assets = std::getenv("SN_ASSETS");
  engine.assets().SetRoot(assets ? assets : "assets");
  auto device = std::make_unique<NullAudioDevice>(/*capture=*/true);
  NullAudioDevice* output = device.get();
  engine.AddService(std::make_unique<AudioSystem>(engine, std::move(device)));
  engine.CreateEmptyScene("Buzz");
  auto& source = engine.CreateObject("GameController").AddComponent<AudioSource>();
  const auto buzz = engine.assets().Load<AudioClip>("sounds/ui/buzz.wav");
  ASSERT_TRUE(buzz);

  constexpr float kFrame = 1.0f / 60.0f;
  for (int frame = 0; frame < 30; ++frame) {
    source.PlayOneShot(buzz);
    engine.RunFrame(kFrame);
  }
  for (int frame = 0; frame < 45; ++frame)
    engine.RunFrame(kFrame);

  const auto& heard = output->captured();
  ASSERT_GT(heard.size(), size_t(kMixerRate));
  float peak = 0;
  for (float s : heard)
    peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, AudioLimiter::kCeiling * 1.00001f);
  EXPECT_GT(peak, 0.5f);  // loud: thirty buzzes are heard as more than one
  EXPECT_EQ(source.isPlaying(), false);
  Log::Get().SetStderrEnabled(true);
}

}  // namespace
}  // namespace sn
