/*
 * Plays mixer output by pushing float frames into SDL's queue. Open starts the audio subsystem and
 * a device, and the destructor undoes both under the same lock. Submit measures the queue before
 * each push to decide whether silence must go first or new samples must be dropped.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/core/SubsystemLock.h"

namespace sn {

namespace {
constexpr uint32_t kBytesPerFrame = sizeof(float) * kMixerChannels;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  const std::lock_guard subsystems(SubsystemLock::Get());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio does not start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kMixerRate;
  want.format = AUDIO_F32SYS;
  want.channels = kMixerChannels;
  want.samples = 512;
  want.callback = nullptr;  // queue mode
  SDL_AudioSpec have{};
  // Allowed changes of 0 make SDL convert for the hardware, so queued data keeps the requested
  // format and `have` needs no check.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("no audio device opens: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::unique_ptr<SdlAudioDevice> result(new SdlAudioDevice(device, driver ? driver : ""));
  // SDL opens devices paused; until this call nothing drains the queue.
  SDL_PauseAudioDevice(device, 0);
  return result;
}

void SdlAudioDevice::EndThread() {
  SDL_TLSCleanup();
}

SdlAudioDevice::~SdlAudioDevice() {
  const std::lock_guard subsystems(SubsystemLock::Get());
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint32_t SdlAudioDevice::queuedFrames() const {
  return SDL_GetQueuedAudioSize(device_) / kBytesPerFrame;
}

void SdlAudioDevice::Submit(std::span<const float> stereo) {
  uint32_t queued = queuedFrames();
  if (queued == 0) {
    const std::vector<float> silence(size_t{kPrimeFrames} * kMixerChannels, 0.0f);
    SDL_QueueAudio(device_, silence.data(), kPrimeFrames * kBytesPerFrame);
    queued = kPrimeFrames;
  }
  auto frames = static_cast<uint32_t>(stereo.size() / kMixerChannels);
  const float* data = stereo.data();
  if (queued + frames > kMaxQueuedFrames) {
    // Back down to the primed depth, not just under the cap, so drops stay rare.
    const uint32_t drop = std::min(frames, queued + frames - kPrimeFrames);
    // The cut comes off the front of the new samples: 1000 queued and 4000 new drop 3464, and the
    // 536 left bring the depth to 1536. With 1536 or more already queued, the whole submission
    // goes.
    data += size_t{drop} * kMixerChannels;
    frames -= drop;
  }
  if (frames > 0) SDL_QueueAudio(device_, data, frames * kBytesPerFrame);
}

}  // namespace sn
