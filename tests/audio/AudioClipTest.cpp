// Decoding sound files into clips: WAV encodings, Ogg Vorbis, resampling to the mixer rate, and
// files that do not decode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "WavBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipStream.h"
#include "platform/core/Log.h"

namespace sn {
namespace {

using test::MakeWav;
using test::WavSpec;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(std::string(SN_SOURCE_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ReadFixture(const std::string& name) {
  return ReadFile("tests/audio/fixtures/" + name);
}

// Hostile files crafted by tools/fuzz/make_regressions.py, replayed by the fuzz targets too.
// The Ogg target's inputs start with a mode byte, which is not part of the file.
std::vector<uint8_t> ReadRegression(const std::string& name) {
  std::vector<uint8_t> bytes = ReadFile("fuzz/corpus/" + name);
  if (name.starts_with("OggFuzz/") && !bytes.empty()) bytes.erase(bytes.begin());
  return bytes;
}

// The clip's mixer data as floats in [-1, 1].
std::vector<float> MixSamples(const AudioClip& clip) {
  std::vector<float> out;
  std::vector<int16_t> scratch;
  for (const int16_t v : clip.MixFrames(0, clip.mixFrames(), scratch))
    out.push_back(float(v) / 32768.0f);
  return out;
}

float Rms(const std::vector<float>& s, size_t channels, size_t channel) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = channel; i < s.size(); i += channels, ++n)
    sum += double(s[i]) * s[i];
  return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

struct WavCase {
  const char* name;
  WavSpec format;
  float tolerance;  // quantisation step of the encoding, at most 16 bits (clips keep 16)
};

class WavDecodeTest : public ::testing::TestWithParam<WavCase> {};

// Every encoding the decoder reads comes back as the samples that were written, at the mixer rate
// with the file's length, frequency and channel count kept.
TEST_P(WavDecodeTest, DecodesSamplesAndDescribesTheFile) {
  const WavCase& c = GetParam();
  const size_t frames = 480;
  std::vector<float> samples = test::Sine(frames, c.format.channels, 1000, int(c.format.rate));
  if (c.format.channels == 2) {
    for (size_t i = 1; i < samples.size(); i += 2)
      samples[i] = -samples[i];  // right = -left
  }
  std::string error;
  auto clip = AudioClip::Decode(MakeWav(c.format, samples, /*extraChunk=*/true), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), c.format.channels);
  EXPECT_EQ(clip->frequency(), int(c.format.rate));
  EXPECT_EQ(clip->samples(), frames);
  EXPECT_DOUBLE_EQ(clip->length(), double(frames) / c.format.rate);
  EXPECT_EQ(clip->mixFrames(), size_t(std::llround(double(frames) * kMixerRate / c.format.rate)));
  const std::vector<float> mixed = MixSamples(*clip);
  if (c.format.rate == kMixerRate) {
    ASSERT_EQ(mixed.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
      ASSERT_NEAR(mixed[i], samples[i], c.tolerance) << "sample " << i;
    }
  } else {
    // Resampled: the tone keeps its level (a 0.5 sine has an RMS of 0.354).
    EXPECT_NEAR(Rms(mixed, c.format.channels, 0), 0.354f, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, WavDecodeTest,
    ::testing::Values(WavCase{"Pcm8Mono8k", {1, 1, 8000, 8}, 1.0f / 64},
                      WavCase{"Pcm16Mono48k", {1, 1, 48000, 16}, 1.0f / 16384},
                      WavCase{"Pcm16Stereo48k", {1, 2, 48000, 16}, 1.0f / 16384},
                      WavCase{"Pcm16Stereo22k", {1, 2, 22050, 16}, 1.0f / 16384},
                      WavCase{"Pcm24Mono48k", {1, 1, 48000, 24}, 1.0f / 65536},
                      WavCase{"Float32Stereo48k", {3, 2, 48000, 32}, 1.0f / 65536}),
    [](const auto& p) { return std::string(p.param.name); });

// Upsampling follows the waveform: a 24 kHz sine resampled to 48 kHz matches the same sine drawn
// at 48 kHz.
TEST(AudioClipTest, ResamplingFollowsTheWaveform) {
  const WavSpec format{1, 1, 24000, 16};
  std::string error;
  auto clip = AudioClip::Decode(MakeWav(format, test::Sine(2400, 1, 440, 24000)), error);
  ASSERT_TRUE(clip) << error;
  ASSERT_EQ(clip->mixFrames(), 4800u);
  const std::vector<float> expected = test::Sine(4800, 1, 440, kMixerRate);
  const std::vector<float> mixed = MixSamples(*clip);
  for (size_t i = 0; i < expected.size(); i += 7) {
    ASSERT_NEAR(mixed[i], expected[i], 0.002f) << "frame " << i;
  }
}

// A clip holds its file's 16-bit samples alone, heard or not: any stretch of it at the mixer rate,
// the loop's seam included, is the same stretch of the whole conversion. Let go of, it keeps its
// length and reads as silence.
TEST(AudioClipTest, HoldsOneCopyAndResamplesEachStretchAsTheWhole) {
  std::string error;
  auto clip =
      AudioClip::Decode(MakeWav({1, 2, 22050, 16}, test::Sine(22050, 2, 440, 22050)), error);
  ASSERT_TRUE(clip) << error;
  const std::vector<float> whole = MixSamples(*clip);
  ASSERT_EQ(whole.size(), 2u * 48000);
  std::vector<int16_t> scratch;
  for (const size_t first : {size_t{0}, size_t{1}, size_t{12345}, size_t{47990}}) {
    const auto stretch = clip->MixFrames(first, 20, scratch);
    ASSERT_EQ(stretch.size(), 40u);
    for (size_t k = 0; k < 40; ++k) {
      const size_t at = (2 * first + k) % whole.size();
      ASSERT_EQ(float(stretch[k]) / 32768.0f, whole[at]) << first << " + " << k;
    }
  }
  EXPECT_EQ(clip->heldBytes(), 22050u * 2 * 2);
  clip->ReleaseSamples();
  EXPECT_EQ(clip->heldBytes(), 0u);
  EXPECT_EQ(clip->mixFrames(), 48000u);
  EXPECT_DOUBLE_EQ(clip->length(), 1.0);
  for (const int16_t v : clip->MixFrames(100, 50, scratch))
    ASSERT_EQ(v, 0);
}

// A data chunk that claims more bytes than the file holds (a file cut short) plays what is there.
TEST(AudioClipTest, TruncatedDataChunkKeepsTheWholeFrames) {
  std::vector<uint8_t> wav = MakeWav({1, 2, 48000, 16}, test::Sine(100, 2, 500, 48000));
  wav.resize(wav.size() - 3);  // the last frame loses 3 of its 4 bytes
  std::string error;
  auto clip = AudioClip::Decode(wav, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), 99u);
}

// An empty data chunk is a clip of no samples, not a copy into a buffer that does not exist.
TEST(AudioClipTest, EmptyDataChunkIsAClipOfNoSamples) {
  const std::vector<uint8_t> wav = MakeWav({1, 1, 22050, 16}, {});
  std::string error;
  auto clip = AudioClip::Decode(wav, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->samples(), 0u);
}

struct OggCase {
  const char* file;
  int channels;
  int frequency;
  double length;
};

class OggDecodeTest : public ::testing::TestWithParam<OggCase> {};

TEST_P(OggDecodeTest, DecodesTheFixture) {
  const OggCase& c = GetParam();
  std::string error;
  auto clip = AudioClip::Decode(ReadFixture(c.file), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), c.frequency);
  EXPECT_NEAR(clip->length(), c.length, 1e-3);
  EXPECT_NEAR(double(clip->mixFrames()) / kMixerRate, c.length, 1e-3);
  for (int ch = 0; ch < c.channels; ++ch) {
    EXPECT_NEAR(Rms(MixSamples(*clip), size_t(c.channels), size_t(ch)), 0.354f, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OggDecodeTest,
                         ::testing::Values(OggCase{"tone_mono_22050.ogg", 1, 22050, 0.25},
                                           OggCase{"tone_stereo_44100.ogg", 2, 44100, 0.5}));

struct BadCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reason;  // part of the error text
};

std::vector<uint8_t> WithU16At(std::vector<uint8_t> wav, size_t at, uint16_t v) {
  wav[at] = uint8_t(v);
  wav[at + 1] = uint8_t(v >> 8);
  return wav;
}

std::vector<BadCase> BadFiles() {
  const std::vector<uint8_t> wav = MakeWav({1, 1, 48000, 16}, test::Sine(10, 1, 500, 48000));
  // Offsets in a plain header: format 20, channels 22, rate 24, block size 32, bits 34.
  std::vector<uint8_t> noData(wav.begin(), wav.begin() + 36);
  std::vector<uint8_t> noFmt(wav.begin(), wav.begin() + 12);
  noFmt.insert(noFmt.end(), wav.begin() + 36, wav.end());
  std::vector<uint8_t> rate0 = wav;
  std::fill(rate0.begin() + 24, rate0.begin() + 28, 0);
  const std::vector<uint8_t> ogg = ReadFixture("tone_mono_22050.ogg");
  std::vector<uint8_t> oggGarbage(ogg.begin(), ogg.begin() + 4);
  for (int i = 0; i < 400; ++i)
    oggGarbage.push_back(uint8_t(i * 37 + 11));
  std::vector<uint8_t> oggFlipped = ogg;  // one byte damaged inside the setup headers
  oggFlipped[1000] ^= 0x5A;
  return {
      {"Empty", {}, "empty"},
      {"NotSound", {'<', 'h', 't', 'm', 'l', '>', 0, 1, 2, 3, 4, 5}, "not a sound file"},
      {"HeaderOnly", {wav.begin(), wav.begin() + 12}, "no fmt chunk"},
      {"NoFmt", noFmt, "no fmt chunk"},
      {"NoData", noData, "no data chunk"},
      {"Adpcm", WithU16At(wav, 20, 2), "unsupported WAV encoding"},
      {"TwelveBits", WithU16At(wav, 34, 12), "sample size"},
      {"SixChannels", WithU16At(wav, 22, 6), "channel count"},
      {"RateZero", rate0, "sample rate"},
      {"BlockMismatch", WithU16At(wav, 32, 3), "block size"},
      {"OggCut", {ogg.begin(), ogg.begin() + 60}, "Ogg"},
      {"OggGarbage", oggGarbage, "Ogg"},
      {"OggDamagedPage", oggFlipped, "checksum mismatch"},
      // Valid page checksums around headers a decoder must not trust.
      {"OggCommentCountBomb", ReadRegression("OggFuzz/comment_count_bomb.ogg"), "headers"},
      {"OggSetupCodebookCount", ReadRegression("OggFuzz/setup_codebook_count.ogg"), "headers"},
      {"OggSetupScrambled", ReadRegression("OggFuzz/setup_scrambled.ogg"), "headers"},
      {"WavLongerThanAllowed", ReadRegression("WavFuzz/longer_than_allowed.wav"), "longer than"},
  };
}

class BadSoundTest : public ::testing::TestWithParam<BadCase> {};

// Files that do not decode give no clip and a reason, never a crash.
TEST_P(BadSoundTest, IsAnErrorWithAReason) {
  std::string error;
  EXPECT_EQ(AudioClip::Decode(GetParam().bytes, error), nullptr);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundTest, ::testing::ValuesIn(BadFiles()),
                         [](const auto& p) { return std::string(p.param.name); });

// The asset loader's form: a file that is there but does not decode plays as silence, with a
// warning naming the file; a path that is no readable file stays an error.
TEST(AudioClipTest, UndecodableFileLoadsAsSilenceWithAWarning) {
  const auto dir = std::filesystem::temp_directory_path() / "sn_audio_silence_test";
  std::filesystem::create_directories(dir / "folder.ogg");
  const std::vector<uint8_t> bomb = ReadRegression("OggFuzz/comment_count_bomb.ogg");
  std::ofstream(dir / "bomb.ogg", std::ios::binary)
      .write(reinterpret_cast<const char*>(bomb.data()), std::streamsize(bomb.size()));
  Log::Get().ClearCapture();
  std::string error;
  auto clip = AudioClip::LoadFileOrSilence(dir / "bomb.ogg", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_EQ(clip->mixFrames(), 0u);
  ASSERT_FALSE(Log::Get().Captured().empty());
  EXPECT_EQ(Log::Get().Captured().back().level, LogLevel::Warning);
  EXPECT_NE(Log::Get().Captured().back().text.find("bomb.ogg"), std::string::npos);
  for (const char* name : {"folder.ogg", "missing.wav"}) {
    error.clear();
    EXPECT_EQ(AudioClip::LoadFileOrSilence(dir / name, error), nullptr) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

// What the mixer makes of a clip: `buffers` buffers of 700 frames from frame `start`, looping, at
// `pitch`, interleaved stereo.
std::vector<float> Mixed(std::shared_ptr<const AudioClip> clip, double start, float pitch,
                         int buffers) {
  AudioVoice voice;
  voice.clip = std::move(clip);
  voice.loop = true;
  voice.pitch = pitch;
  voice.position = start;
  voice.gainLeft = voice.gainRight = 1;
  std::vector<float> all, out(2 * 700);
  AudioVoice* voices[] = {&voice};
  for (int i = 0; i < buffers; ++i) {
    AudioMixer::Mix(voices, out);
    all.insert(all.end(), out.begin(), out.end());
  }
  return all;
}

class StreamedClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder a test: ctest runs them side by side.
    dir = std::filesystem::temp_directory_path() /
          ("sn_audio_stream_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    // Long enough to be streamed: 16 s of stereo at 22 050 Hz.
    frames = size_t(AudioClip::kStreamSeconds + 1) * 22050;
    wav = MakeWav({1, 2, 22050, 16}, test::Sine(frames, 2, 330, 22050));
    Write(wav);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(std::span<const uint8_t> bytes) const {
    std::ofstream(file(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::filesystem::path file() const { return dir / "loop.wav"; }

  std::filesystem::path dir;
  size_t frames = 0;
  std::vector<uint8_t> wav;
};

// A long 16-bit WAV file is read as it plays, holding a stretch of it, and sounds exactly as the
// same file decoded whole: from the start, pitched, and across the loop's seam.
TEST_F(StreamedClipTest, SoundsAsTheDecodedFileAndHoldsAStretch) {
  std::string error;
  auto streamed = AudioClip::LoadFileOrSilence(file(), error);
  auto decoded = AudioClip::Decode(wav, error);
  ASSERT_TRUE(streamed && decoded) << error;
  ASSERT_TRUE(streamed->streamed());
  EXPECT_FALSE(decoded->streamed());
  EXPECT_EQ(streamed->samples(), frames);
  EXPECT_EQ(streamed->mixFrames(), decoded->mixFrames());
  EXPECT_EQ(streamed->heldBytes(), 0u) << "nothing read before it plays";
  const double nearEnd = double(decoded->mixFrames()) - 1000.5;
  for (const auto& [start, pitch] : {std::pair{0.0, 1.0f},
                                     {nearEnd, 1.0f},
                                     {nearEnd, 1.37f},
                                     {12345.25, 0.6f},
                                     {nearEnd, 3.0f}}) {
    EXPECT_EQ(Mixed(streamed, start, pitch, 6), Mixed(decoded, start, pitch, 6))
        << start << " at pitch " << pitch;
  }
  EXPECT_LE(streamed->heldBytes(), 2 * 2 * ClipStream::kChunkFrames * 2);
  streamed->ReleaseSamples();
  EXPECT_FALSE(streamed->hasSamples());
  EXPECT_EQ(streamed->mixFrames(), decoded->mixFrames());
}

// A file cut short after it loaded plays what is still there, then silence, with one warning
// naming it; never a read past what the file holds.
TEST_F(StreamedClipTest, AFileCutShortAfterLoadingPlaysSilenceWithOneWarning) {
  std::string error;
  auto clip = AudioClip::LoadFileOrSilence(file(), error);
  ASSERT_TRUE(clip && clip->streamed()) << error;
  Write(std::span<const uint8_t>(wav).first(wav.size() / 2));
  Log::Get().ClearCapture();
  Log::Get().SetStderrEnabled(false);
  const std::vector<float> out = Mixed(clip, double(clip->mixFrames()) * 0.75, 1, 40);
  Log::Get().SetStderrEnabled(true);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0; }));
  int warnings = 0;
  for (const LogLine& line : Log::Get().Captured())
    warnings += line.text.find("loop.wav") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  std::filesystem::remove(file());
  EXPECT_EQ(Mixed(clip, 0, 1, 2).size(), 2u * 2 * 700) << "the file gone: silence too";
}

// Long files in other forms are decoded whole, as before.
TEST_F(StreamedClipTest, OnlyLong16BitWavFilesStream) {
  std::string error;
  Write(MakeWav({3, 1, 22050, 32}, test::Sine(frames, 1, 330, 22050)));
  auto floats = AudioClip::LoadFile(file(), error);
  Write(MakeWav({1, 1, 22050, 16}, test::Sine(frames / 2, 1, 330, 22050)));
  auto shortOne = AudioClip::LoadFile(file(), error);
  ASSERT_TRUE(floats && shortOne) << error;
  EXPECT_FALSE(floats->streamed());
  EXPECT_FALSE(shortOne->streamed());
}

TEST(AudioClipTest, LoadFileNamesTheFileInItsError) {
  const auto dir = std::filesystem::temp_directory_path() / "sn_audio_clip_test";
  std::filesystem::create_directories(dir);
  const auto broken = dir / "broken.wav";
  const char header[] = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  std::ofstream(broken, std::ios::binary).write(header, sizeof header);
  std::string error;
  EXPECT_EQ(AudioClip::LoadFile(broken, error), nullptr);
  EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
  EXPECT_NE(error.find("no fmt chunk"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(AudioClip::LoadFile(dir / "missing.ogg", error), nullptr);
  EXPECT_NE(error.find("missing.ogg"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sn
