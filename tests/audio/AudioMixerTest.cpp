// The mixer: rendering and advancing agree, gains and ramps, looping and ends, clips at other
// rates, the unclipped sum and the audible-voice budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/audio/Resampler.h"

namespace sn {
namespace {

// Clips hold 16-bit samples: a value v plays as the nearest step of 1/32768 (full scale 1 as
// 32767/32768).
constexpr float kStep = 1.0f / 32768;
float Stored(float v) {
  return std::min(std::round(v * 32768.0f), 32767.0f) * kStep;
}

// A mono clip at the mixer rate whose sample i is `value` (or i / frames when value < 0: a ramp).
std::shared_ptr<const AudioClip> Clip(size_t frames, float value, int channels = 1) {
  std::vector<float> s;
  for (size_t i = 0; i < frames; ++i) {
    const float v = value < 0 ? float(i) / float(frames) : value;
    for (int c = 0; c < channels; ++c)
      s.push_back(c == 0 ? v : -v);
  }
  return AudioClip::FromSamples(std::move(s), channels, kMixerRate);
}

AudioVoice Voice(std::shared_ptr<const AudioClip> clip, float pitch = 1, bool loop = false) {
  AudioVoice v;
  v.clip = std::move(clip);
  v.pitch = pitch;
  v.loop = loop;
  return v;
}

struct Motion {
  float pitch;
  bool loop;
};

class MixerMotionTest : public ::testing::TestWithParam<Motion> {};

// What the null device sees (Advance) and what a sound device hears (MixVoice) move a voice
// identically, buffer after buffer, to the same end.
TEST_P(MixerMotionTest, RenderingAndAdvancingAgree) {
  const auto clip = Clip(1000, 0.1f);
  AudioVoice heard = Voice(clip, GetParam().pitch, GetParam().loop);
  AudioVoice silent = heard;
  std::vector<float> out(2 * 173);
  for (int i = 0; i < 20; ++i) {
    AudioMixer::MixVoice(heard, out.data(), 173);
    AudioMixer::Advance(silent, 173);
    ASSERT_EQ(heard.position, silent.position) << "buffer " << i;
    ASSERT_EQ(heard.finished, silent.finished) << "buffer " << i;
  }
  EXPECT_EQ(heard.finished, !GetParam().loop && GetParam().pitch > 0);
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerMotionTest,
                         ::testing::Values(Motion{1, false}, Motion{1, true}, Motion{0.5f, false},
                                           Motion{1.37f, true}, Motion{2.5f, false},
                                           Motion{0, false}, Motion{-1, true},
                                           Motion{std::numeric_limits<float>::infinity(), true},
                                           Motion{std::numeric_limits<float>::quiet_NaN(), false}));

TEST(AudioMixerTest, MonoVoiceGoesToBothSidesAtItsGains) {
  AudioVoice v = Voice(Clip(100, 0.5f));
  v.gainLeft = 0.2f;
  v.gainRight = 0.8f;
  std::vector<float> out(2 * 64);
  AudioVoice* voices[] = {&v};
  AudioMixer::Mix(voices, out);
  for (size_t i = 0; i < 64; ++i) {
    ASSERT_FLOAT_EQ(out[2 * i], 0.1f);
    ASSERT_FLOAT_EQ(out[2 * i + 1], 0.4f);
  }
}

TEST(AudioMixerTest, StereoVoiceKeepsItsChannels) {
  AudioVoice v = Voice(Clip(100, 0.5f, 2));  // left 0.5, right -0.5
  std::vector<float> out(2 * 10);
  AudioVoice* voices[] = {&v};
  AudioMixer::Mix(voices, out);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], -0.5f);
}

// A clip that does not loop is silent after its last frame; a looping one starts over.
TEST(AudioMixerTest, EndAndLoop) {
  const auto ramp = Clip(10, -1);  // sample i = i / 10
  AudioVoice once = Voice(ramp);
  AudioVoice looping = Voice(ramp, 1, true);
  std::vector<float> a(2 * 25, 0.0f), b(2 * 25, 0.0f);
  AudioMixer::MixVoice(once, a.data(), 25);
  AudioMixer::MixVoice(looping, b.data(), 25);
  EXPECT_TRUE(once.finished);
  EXPECT_FLOAT_EQ(a[2 * 9], Stored(0.9f));
  EXPECT_FLOAT_EQ(a[2 * 10], 0.0f);
  EXPECT_FALSE(looping.finished);
  EXPECT_FLOAT_EQ(b[2 * 13], Stored(0.3f));
  EXPECT_FLOAT_EQ(b[2 * 24], Stored(0.4f));
  EXPECT_EQ(looping.position, 5.0);
}

// A pitched voice reads between samples: at half speed over a ramp, frame k is sample k / 2.
TEST(AudioMixerTest, PitchedVoiceInterpolatesBetweenSamples) {
  AudioVoice v = Voice(Clip(100, -1), 0.5f);  // sample i = i / 100
  std::vector<float> out(2 * 50, 0.0f);
  AudioMixer::MixVoice(v, out.data(), 50);
  for (size_t k = 0; k < 50; ++k)
    ASSERT_NEAR(out[2 * k], 0.005f * float(k), kStep) << k;
  EXPECT_EQ(v.position, 25.0);
}

// A gain change ramps over the buffer instead of jumping (no click), and the next buffer starts
// where the ramp ended.
TEST(AudioMixerTest, GainChangesRampAcrossTheBuffer) {
  AudioVoice v = Voice(Clip(1000, 1.0f));
  std::vector<float> out(2 * 100, 0.0f);
  AudioMixer::MixVoice(v, out.data(), 100);  // first render: at the target gain 1
  EXPECT_FLOAT_EQ(out[0], Stored(1.0f));
  v.gainLeft = v.gainRight = 0.0f;
  std::fill(out.begin(), out.end(), 0.0f);
  AudioMixer::MixVoice(v, out.data(), 100);
  EXPECT_FLOAT_EQ(out[0], Stored(1.0f));
  EXPECT_NEAR(out[2 * 50], 0.5f, kStep);
  EXPECT_NEAR(out[2 * 99], 0.01f, kStep);
  for (size_t i = 1; i < 100; ++i)
    ASSERT_LT(out[2 * i], out[2 * (i - 1)]);
}

// The sum passes full scale untouched: clipping it here would leave the limiter nothing smooth
// to do.
TEST(AudioMixerTest, SumIsNotClipped) {
  std::vector<AudioVoice> v(10, Voice(Clip(100, 0.3f)));
  std::vector<AudioVoice*> voices;
  for (auto& x : v)
    voices.push_back(&x);
  std::vector<float> out(2 * 50);
  AudioMixer::Mix(voices, out);
  for (float s : out)
    ASSERT_NEAR(s, 10 * Stored(0.3f), 1e-5);
}

struct RateCase {
  int channels;
  float pitch;
  bool loop;
  double start;  // frames into the clip
};

class MixerRateTest : public ::testing::TestWithParam<RateCase> {};

// A clip at another rate is resampled stretch by stretch as it plays, and sounds exactly as the
// same clip converted whole to the mixer rate: at pitch 1 and between samples, across the end of
// a loop (its seam) and to the end of a clip that does not loop.
TEST_P(MixerRateTest, PlaysAsItsWholeConversion) {
  const RateCase c = GetParam();
  DecodedAudio file;
  file.channels = c.channels;
  file.rate = 22050;
  for (size_t i = 0; i < 2205 * size_t(c.channels); ++i)
    file.samples.push_back(int16_t(std::lrint(9000 * std::sin(0.37 * double(i)))));
  DecodedAudio converted = file;
  converted.rate = kMixerRate;
  converted.samples = Resampler::Convert(file.samples, c.channels, file.rate, kMixerRate);
  AudioVoice lazy = Voice(AudioClip::FromDecoded(std::move(file)), c.pitch, c.loop);
  AudioVoice whole = Voice(AudioClip::FromDecoded(std::move(converted)), c.pitch, c.loop);
  ASSERT_EQ(lazy.clip->mixFrames(), whole.clip->mixFrames());
  lazy.position = whole.position = c.start;
  lazy.gainLeft = whole.gainLeft = 0.7f;
  lazy.gainRight = whole.gainRight = 0.4f;
  AudioVoice* lazyVoices[] = {&lazy};
  AudioVoice* wholeVoices[] = {&whole};
  std::vector<float> a(2 * 777), b(2 * 777);
  for (int buffer = 0; buffer < 8; ++buffer) {
    AudioMixer::Mix(lazyVoices, a);
    AudioMixer::Mix(wholeVoices, b);
    ASSERT_EQ(a, b) << "buffer " << buffer;
    ASSERT_EQ(lazy.position, whole.position);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerRateTest,
                         ::testing::Values(RateCase{1, 1, true, 3000}, RateCase{2, 1, false, 0},
                                           RateCase{1, 1.37f, true, 4000.5},
                                           RateCase{2, 0.61f, true, 4790.25},
                                           RateCase{2, 2.9f, false, 100},
                                           RateCase{1, 0, true, 4799}));

// Beyond the audible budget the quietest voices are not heard, but they still move on and end
// on time.
TEST(AudioMixerTest, VoicesBeyondTheBudgetStillAdvance) {
  const size_t n = AudioMixer::kMaxAudibleVoices + 8;
  std::vector<AudioVoice> v(n, Voice(Clip(100, 0.001f)));
  for (size_t i = 0; i < n; ++i)
    v[i].gainLeft = v[i].gainRight = i < 8 ? 0.5f : 1.0f;
  std::vector<AudioVoice*> voices;
  for (auto& x : v)
    voices.push_back(&x);
  std::vector<float> out(2 * 60);
  AudioMixer::Mix(voices, out);
  EXPECT_NEAR(out[0], Stored(0.001f) * float(AudioMixer::kMaxAudibleVoices), 1e-5);
  for (const auto& x : v)
    ASSERT_EQ(x.position, 60.0);
  AudioMixer::Mix(voices, out);
  for (const auto& x : v)
    ASSERT_TRUE(x.finished);
}

}  // namespace
}  // namespace sn
