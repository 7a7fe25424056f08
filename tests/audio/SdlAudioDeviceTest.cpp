// The SDL output device, on SDL's "dummy" driver (no sound card needed): the queue stays between
// its primed and its maximum depth, and a system on the real device plays exactly what the null
// device does. The device and its opener start threads: the suite's name says so ("Threaded"),
// for runs on an emulator without threads to leave it out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

class ThreadedSdlAudioDeviceTest : public ::testing::Test {
 protected:
  ThreadedSdlAudioDeviceTest() {
    ::setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    Log::Get().SetStderrEnabled(false);
  }
  ~ThreadedSdlAudioDeviceTest() override { Log::Get().SetStderrEnabled(true); }
};

TEST_F(ThreadedSdlAudioDeviceTest, QueueStaysWithinItsBounds) {
  std::string error;
  auto device = SdlAudioDevice::Open(error);
  if (!device) GTEST_SKIP() << error;
  const std::vector<float> frame(size_t{800} * kMixerChannels, 0.25f);
  device->Submit(frame);  // an empty queue is primed with silence first
  // Without the priming at most 800 frames could wait (SDL drains the queue meanwhile, but not
  // the 1536 primed frames within these few microseconds).
  EXPECT_GT(device->queuedFrames(), 800u);
  for (int i = 0; i < 50; ++i) {  // far faster than real time
    device->Submit(frame);
    ASSERT_LE(device->queuedFrames(), SdlAudioDevice::kMaxQueuedFrames);
  }
}

// The device opens in the background: building the system never waits for the sound system, and
// a driver that does not open leaves the null device in place.
TEST_F(ThreadedSdlAudioDeviceTest, DeviceOpensInTheBackground) {
  struct Case {
    const char* driver;
    std::string deviceAfterWait;
  };
  for (const Case& c : {Case{"dummy", "SDL"}, Case{"no-such-driver", "null"}}) {
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    Engine engine;
    auto& audio =
        engine.AddService(std::make_unique<AudioSystem>(engine, AudioSystem::Backend::Device));
    EXPECT_STREQ(audio.device().name(), "null") << c.driver;
    engine.CreateEmptyScene("Test");
    engine.RunFrame(1.0f / 60);
    audio.WaitForDevice();
    EXPECT_EQ(audio.device().name(), c.deviceAfterWait) << c.driver;
    engine.RunFrame(1.0f / 60);
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A system torn down while its device is still opening waits for the worker.
  Engine engine;
  engine.AddService(std::make_unique<AudioSystem>(engine, AudioSystem::Backend::Device));
  engine.CreateEmptyScene("Test");
  engine.RunFrame(1.0f / 60);
}

// Which sounds play is decided on the main thread; the device only hears them.
TEST_F(ThreadedSdlAudioDeviceTest, SystemOnTheDevicePlaysLikeTheNullDevice) {
  auto run = [](AudioSystem::Backend backend) {
    Engine engine;
    auto& audio = engine.AddService(std::make_unique<AudioSystem>(engine, backend));
    audio.WaitForDevice();
    engine.CreateEmptyScene("Test");
    auto& s = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    s.clip.asset = AudioClip::FromSamples(std::vector<float>(24000, 0.1f), 1, kMixerRate);
    s.Play();
    s.PlayOneShot(AudioClip::FromSamples(std::vector<float>(7000, 0.1f), 1, 14000));
    std::vector<bool> playing;
    for (int i = 0; i < 8; ++i) {
      engine.RunFrame(1.0f / 15);
      playing.push_back(s.isPlaying());
    }
    return std::make_pair(std::string(audio.device().name()), playing);
  };
  const auto [deviceName, withDevice] = run(AudioSystem::Backend::Device);
  if (deviceName != "SDL") GTEST_SKIP() << "no SDL audio device";
  const auto [nullName, withoutDevice] = run(AudioSystem::Backend::Null);
  EXPECT_EQ(nullName, "null");
  EXPECT_EQ(withDevice, withoutDevice);
  // The one-shot (0.5 s) outlasts the clip; the source stops in the frame that reaches 0.5 s.
  EXPECT_EQ(withoutDevice, (std::vector<bool>{true, true, true, true, true, true, true, false}));
}

}  // namespace
}  // namespace sn
