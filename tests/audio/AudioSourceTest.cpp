// Audio sources in a running engine with the null device: what is playing, frame by frame, in
// unscaled time; one-shots, stop, pause, the global pause and volume, loops, pitch, activation,
// the listener's attenuation and panning, and clips loaded from scene files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WavBytes.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

constexpr float kFrame = 0.1f;  // seconds of unscaled time per frame in these tests

// A mono clip at the mixer rate, `seconds` long, every sample `level`.
std::shared_ptr<AudioClip> Clip(double seconds, float level = 0.5f) {
  const auto frames = static_cast<size_t>(std::llround(seconds * kMixerRate));
  return AudioClip::FromSamples(std::vector<float>(frames, level), 1, kMixerRate);
}

AssetRef<AudioClip> Named(std::shared_ptr<AudioClip> clip) {
  AssetRef<AudioClip> ref;
  ref.asset = std::move(clip);
  return ref;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  explicit AudioSourceTest(bool capture = false) {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    auto device = std::make_unique<NullAudioDevice>(capture);
    output = device.get();
    audio = &engine.AddService(std::make_unique<AudioSystem>(engine, std::move(device)));
    engine.CreateEmptyScene("Test");
    speaker = &engine.CreateObject("Speaker");
    source = &speaker->AddComponent<AudioSource>();
  }
  ~AudioSourceTest() override { Log::Get().SetStderrEnabled(true); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(kFrame);
  }

  Engine engine;
  NullAudioDevice* output = nullptr;
  AudioSystem* audio = nullptr;
  GameObject* speaker = nullptr;
  AudioSource* source = nullptr;
};

class ClipEndTest : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

// A 0.5 s clip plays for exactly 0.5 s of unscaled time, whatever the time scale (the math game
// talks while the game is frozen at time scale 0).
TEST_P(ClipEndTest, ClipEndsAfterItsLengthOfUnscaledTime) {
  engine.time().SetTimeScale(GetParam());
  source->clip = Named(Clip(0.5));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(4);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-4);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(audio->voiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ClipEndTest, ::testing::Values(1.0f, 0.0f));

// The way the speech queues use a source: each frame, when it is not playing, start the next
// clip as a one-shot. Clips follow each other one per finished clip, in unscaled time.
class SpeechQueue : public Component {
  SN_COMPONENT(SpeechQueue, Component)
 public:
  std::vector<std::shared_ptr<AudioClip>> queue;
  std::vector<int64_t> startedAtFrame;
  void Update() override {
    auto* s = GetComponent<AudioSource>();
    if (!s->isPlaying() && !queue.empty()) {
      s->PlayOneShot(queue.front());
      queue.erase(queue.begin());
      startedAtFrame.push_back(time().frameCount());
    }
  }
};

TEST_F(AudioSourceTest, SpeechQueuePlaysClipsBackToBackAtTimeScaleZero) {
  engine.time().SetTimeScale(0);
  auto& speech = speaker->AddComponent<SpeechQueue>();
  speech.queue = {Clip(0.3), Clip(0.2), Clip(0.25)};
  Frames(12);
  // Frame 1 starts the first; it has played 0.3 s at the start of frame 4, and so on.
  EXPECT_EQ(speech.startedAtFrame, (std::vector<int64_t>{1, 4, 6}));
  EXPECT_FALSE(source->isPlaying());
}

// A source is playing while any of its one-shots plays, with or without its own clip.
TEST_F(AudioSourceTest, OneShotsKeepTheSourcePlaying) {
  source->clip = Named(Clip(0.2));
  source->Play();
  source->PlayOneShot(Named(Clip(0.5)), 0.5f);
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);  // the clip itself has ended
  EXPECT_EQ(source->oneShotCount(), 1u);
  Frames(2);
  EXPECT_FALSE(source->isPlaying());

  // Overlapping one-shots started a frame apart: playing until the last one ends.
  for (int i = 0; i < 3; ++i) {
    source->PlayOneShot(Clip(0.3));
    Frames(1);
  }
  EXPECT_EQ(source->oneShotCount(), 2u);
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

// What the captions read: the clips heard now, by source and start, gone once they end, none
// from a paused source.
TEST_F(AudioSourceTest, PlayingClipsListWhatIsHeardNow) {
  const auto line = Clip(0.2);
  const auto shot = Clip(0.4);
  const auto other = Clip(0.3);
  auto& second = engine.CreateObject("Second").AddComponent<AudioSource>();
  second.PlayOneShot(other);
  source->clip = Named(line);
  source->Play();
  source->PlayOneShot(shot);
  using Clips = std::vector<const AudioClip*>;
  EXPECT_EQ(source->playingClips(), (Clips{line.get(), shot.get()}));
  EXPECT_EQ(audio->playingClips(), (Clips{other.get(), line.get(), shot.get()}));
  Frames(2);
  EXPECT_EQ(audio->playingClips(), (Clips{other.get(), shot.get()}));
  second.Pause();
  EXPECT_EQ(audio->playingClips(), (Clips{shot.get()}));
  Frames(2);
  EXPECT_TRUE(audio->playingClips().empty());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
  source->clip = Named(Clip(1.0));
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip(1.0));
  source->PlayOneShot(Clip(2.0));
  Frames(1);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_EQ(audio->voiceCount(), 0u);
  Frames(3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  source->clip = Named(Clip(0.5));
  source->Play();
  source->PlayOneShot(Clip(0.4));
  Frames(2);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Frames(10);
  EXPECT_NEAR(source->time(), 0.2f, 1e-4);
  EXPECT_EQ(source->oneShotCount(), 1u);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(2);  // the one-shot ends at 0.4, the clip goes on to 0.5
  EXPECT_EQ(source->oneShotCount(), 0u);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());

  // Pausing a silent source does nothing: a later one-shot plays.
  source->Pause();
  EXPECT_FALSE(source->isPaused());
  source->PlayOneShot(Clip(0.1));
  EXPECT_TRUE(source->isPlaying());
  // Play ends a pause and starts over.
  source->Play();
  source->Pause();
  Frames(1);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

// The global pause holds every sound without ending it: sources still read as playing, and
// their clips end their remaining length after the pause is lifted.
TEST_F(AudioSourceTest, GlobalPauseHoldsEverythingWithoutEndingIt) {
  source->clip = Named(Clip(0.3));
  source->Play();
  Frames(1);
  audio->SetPaused(true);
  source->PlayOneShot(Clip(0.2));  // started during the pause: held at its start
  Frames(10);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-4);
  audio->SetPaused(false);
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0u);
}

TEST_F(AudioSourceTest, LoopPlaysOnAndEndsAtThePassWhereItIsSwitchedOff) {
  source->clip = Named(Clip(0.3));
  source->loop = true;
  source->Play();
  Frames(10);  // 1.0 s: three passes and 0.1 s into the fourth
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-4);
  source->loop = false;
  Frames(1);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipPlays) {
  source->clip = Named(Clip(0.5));
  source->pitch = 2;
  source->Play();
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-4);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SetTimeMovesTheClip) {
  source->clip = Named(Clip(1.0));
  source->SetTime(0.7f);  // while stopped: where the next Play starts
  source->Play();
  EXPECT_NEAR(source->time(), 0.7f, 1e-4);
  Frames(2);
  source->SetTime(0.9f);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

// Deactivating the object or disabling the source stops it; playOnAwake starts the clip from the
// beginning each time the source is enabled on an active object.
TEST_F(AudioSourceTest, ActivationStopsAndPlayOnAwakeStarts) {
  GameObject& radio = engine.CreateObject("Radio");
  radio.SetActive(false);
  auto& music = radio.AddComponent<AudioSource>();
  music.clip = Named(Clip(5.0));
  music.loop = true;
  music.playOnAwake = true;
  EXPECT_FALSE(music.isPlaying());
  music.Play();  // refused: the object is inactive
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(Log::Get().Contains("cannot play a disabled audio source"));

  radio.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  Frames(3);
  music.PlayOneShot(Clip(1.0));
  radio.SetActive(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.oneShotCount(), 0u);
  radio.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.time(), 0.0f);
  music.SetEnabled(false);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0u);
  music.SetEnabled(true);
  EXPECT_TRUE(music.isPlaying());

  // Destroyed while playing: nothing is left behind and later frames run on.
  engine.Destroy(radio);
  Frames(2);
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST(AudioSourceWithoutSystemTest, PlaysNothingAndSaysSo) {
  Log::Get().SetStderrEnabled(false);
  Log::Get().ClearCapture();
  Engine engine;
  engine.CreateEmptyScene("Test");
  auto& s = engine.CreateObject("Speaker").AddComponent<AudioSource>();
  s.clip = Named(Clip(1.0));
  s.Play();
  s.PlayOneShot(Clip(1.0));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(Log::Get().Contains("no audio system: the sound does not play"));
  Log::Get().SetStderrEnabled(true);
}

// With a capturing device: what the listener hears.
class AudioOutputTest : public AudioSourceTest {
 protected:
  AudioOutputTest() : AudioSourceTest(/*capture=*/true) {}
  // Left and right of the last frame captured.
  std::pair<float, float> Last() const {
    const auto& c = output->captured();
    return {c[c.size() - 2], c[c.size() - 1]};
  }
  // The left sample mixed as frame k of the capture: the limiter's look-ahead delays it.
  float Mixed(size_t k) const { return output->captured()[2 * (k + kDelay)]; }
  static constexpr size_t kDelay = AudioLimiter::kLookAheadFrames;
};

TEST_F(AudioOutputTest, ListenerAttenuatesAndPansSourcesInTheWorld) {
  engine.CreateObject("Main Camera").AddComponent<AudioListener>();
  speaker->transform().SetPosition({5, 0, 0});  // to the listener's right
  source->spatialBlend = 1;
  source->rolloff = AudioRolloff::Linear;
  source->minDistance = 1;
  source->maxDistance = 9;  // 5 units away: attenuation 0.5
  source->clip = Named(Clip(2.0, 0.5f));
  source->Play();
  Frames(2);
  auto [left, right] = Last();
  EXPECT_NEAR(left, 0.0f, 1e-5);
  EXPECT_NEAR(right, 0.25f, 1e-5);
  EXPECT_EQ(output->captured().size(), size_t(2 * kMixerChannels * 4800));

  // The global volume scales everything; a 2D source is heard on both sides.
  audio->SetVolume(0.5f);
  source->spatialBlend = 0;
  Frames(2);
  std::tie(left, right) = Last();
  EXPECT_NEAR(left, 0.25f, 1e-5);
  EXPECT_NEAR(right, 0.25f, 1e-5);

  // The global pause fades what plays out over one frame, then outputs silence.
  output->ClearCaptured();
  audio->SetPaused(true);
  Frames(2);
  const auto& c = output->captured();
  ASSERT_EQ(c.size(), size_t(2 * kMixerChannels * 4800));
  EXPECT_NEAR(Mixed(0), 0.25f, 1e-3);
  EXPECT_NEAR(Mixed(4799), 0.0f, 1e-3);
  for (size_t i = 2 * (4800 + kDelay); i < c.size(); ++i)
    ASSERT_EQ(c[i], 0.0f);
}

// Stopping and pausing do not click: the sound ramps down over the next frame, and UnPause ramps
// it up again. What plays changes at once.
TEST_F(AudioOutputTest, StopAndPauseFadeInsteadOfCutting) {
  source->clip = Named(Clip(5.0, 0.5f));
  source->loop = true;
  source->Play();
  Frames(1);
  output->ClearCaptured();
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Frames(2);
  EXPECT_NEAR(Mixed(0), 0.5f, 1e-3);
  EXPECT_NEAR(Mixed(2400), 0.25f, 1e-3);
  EXPECT_EQ(Mixed(4800), 0.0f);
  output->ClearCaptured();
  source->UnPause();
  Frames(2);
  EXPECT_NEAR(Mixed(0), 0.0f, 1e-3);
  EXPECT_NEAR(Mixed(4799), 0.5f, 1e-3);
  output->ClearCaptured();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0u);
  Frames(2);
  EXPECT_NEAR(Mixed(0), 0.5f, 1e-3);
  EXPECT_EQ(Mixed(4800), 0.0f);

  // A sound stopped under the global pause, already faded out, stays silent.
  source->Play();
  Frames(1);
  audio->SetPaused(true);
  Frames(1);
  output->ClearCaptured();
  source->Stop();
  Frames(1);
  for (size_t i = 2 * kDelay; i < output->captured().size(); ++i)
    ASSERT_EQ(output->captured()[i], 0.0f);
}

// Clips named in scene files load through the asset cache; a file that does not decode gives a
// warning naming the file, and the scene loads without that sound.
TEST(AudioSceneFileTest, LoadsClipsByPathAndReportsBrokenOnes) {
  Log::Get().SetStderrEnabled(false);
  const auto dir = std::filesystem::temp_directory_path() /
                   ("sn_audio_scene_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sounds");
  const auto wav = test::MakeWav({1, 1, 22050, 16}, test::Sine(11025, 1, 440, 22050));
  std::ofstream(dir / "sounds/beep.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
  std::ofstream(dir / "sounds/broken.ogg", std::ios::binary) << "OggS and then nothing";
  std::ofstream(dir / "good.json") << R"({"objects": [{"name": "Bell", "components": [
      {"type": "AudioSource", "clip": "sounds/beep.wav", "playOnAwake": true, "volume": 0.8,
       "spatialBlend": 1, "rolloff": 1}]}]})";
  std::ofstream(dir / "bad.json") << R"({"objects": [{"name": "Bell", "components": [
      {"type": "AudioSource", "clip": "sounds/broken.ogg"}]}]})";

  Engine engine;
  RegisterAudioTypes(engine.types());
  engine.assets().SetRoot(dir);
  engine.AddService(std::make_unique<AudioSystem>(engine, AudioSystem::Backend::Null));
  ASSERT_TRUE(engine.LoadSceneFile("good.json", "Good")) << engine.lastLoadError();
  auto* bell = engine.Find("Bell")->GetComponent<AudioSource>();
  ASSERT_NE(bell, nullptr);
  ASSERT_TRUE(bell->clip);
  EXPECT_EQ(bell->clip.path, "sounds/beep.wav");
  EXPECT_NEAR(bell->clip->length(), 0.5, 1e-9);
  EXPECT_EQ(bell->rolloff, AudioRolloff::Linear);
  EXPECT_TRUE(bell->isPlaying());
  for (int i = 0; i < 5; ++i)
    engine.RunFrame(kFrame);
  EXPECT_FALSE(bell->isPlaying());

  Log::Get().ClearCapture();
  ASSERT_TRUE(engine.LoadSceneFile("bad.json", "Bad")) << engine.lastLoadError();
  bool warned = false;
  for (const LogLine& line : Log::Get().Captured())
    warned = warned ||
             (line.level == LogLevel::Warning && line.text.find("broken.ogg") != std::string::npos);
  EXPECT_TRUE(warned);
  auto* silent = engine.Find("Bell")->GetComponent<AudioSource>();
  EXPECT_TRUE(!silent->clip || silent->clip->length() == 0);
  std::filesystem::remove_all(dir);
  Log::Get().SetStderrEnabled(true);
}

}  // namespace
}  // namespace sn
