/*
 * Opens the sound device on a worker thread and hands it over once, with done_ as the signal
 * between the threads.
 */
#include "platform/audio/AudioDeviceOpener.h"

#include "platform/audio/SdlAudioDevice.h"

namespace sn {

AudioDeviceOpener::AudioDeviceOpener() = default;

AudioDeviceOpener::~AudioDeviceOpener() {
  Wait();
}

void AudioDeviceOpener::Start() {
  if (started_) return;
  started_ = true;
  worker_ = std::thread([this] {
    device_ = SdlAudioDevice::Open(error_);
    SdlAudioDevice::EndThread();
    // Stored last: its release pairs with the acquire in ready(), which makes device_ and error_
    // visible.
    done_.store(true, std::memory_order_release);
  });
}

void AudioDeviceOpener::Wait() {
  if (worker_.joinable()) worker_.join();
}

std::unique_ptr<SdlAudioDevice> AudioDeviceOpener::Take(std::string& error) {
  if (!ready() || taken_) return nullptr;
  Wait();
  taken_ = true;
  error = error_;
  return std::move(device_);
}

}  // namespace sn
