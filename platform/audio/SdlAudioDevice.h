#pragma once
// SdlAudioDevice: the sound card through SDL2's audio queue. The audio system renders each
// frame's output on the main thread and queues it here; SDL's audio thread drains the queue. No
// callback and no lock: SDL's queue is the only state the two threads share.
//
// The queue is kept between kPrimeFrames and kMaxQueuedFrames deep: after a stall that emptied it,
// silence refills it to kPrimeFrames first; a frame that would overfill it drops the oldest part
// of its own output back to kPrimeFrames, so latency stays bounded when the game outruns the
// sound card.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace sn {

class SdlAudioDevice final : public AudioDevice {
 public:
  /// Queue depth (frames) refilled with silence after the queue ran dry.
  static constexpr uint32_t kPrimeFrames = 1536;
  /// Queue depth (frames) never exceeded.
  static constexpr uint32_t kMaxQueuedFrames = 4800;

  /// Opens the default output device at the mixer format; nullptr and `error` when none opens.
  /// Safe on any one thread at a time (AudioDeviceOpener opens it on a worker).
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  /// Frees what SDL keeps for the calling thread (its error text): a worker that called Open
  /// calls this before it ends.
  static void EndThread();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const char* name() const override { return "SDL"; }
  bool wantsSamples() const override { return true; }
  void Submit(std::span<const float> stereo) override;

  /// Frames waiting in SDL's queue.
  uint32_t queuedFrames() const;
  /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& driver() const { return driver_; }

 private:
  SdlAudioDevice(uint32_t device, std::string driver)
      : device_(device), driver_(std::move(driver)) {}
  uint32_t device_;
  std::string driver_;
};

}  // namespace sn
