#pragma once
// AudioDeviceOpener: opens the SDL sound device on a worker thread, so that a sound system slow
// to answer (about 100 ms probing for a card that is not there) never holds up a frame. The
// worker only opens the device; the main thread takes the result when it is ready and is the
// only one ever to use the device. Starting and stopping the library's subsystems takes the
// SubsystemLock on both threads.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace sn {

class SdlAudioDevice;

class AudioDeviceOpener {
 public:
  AudioDeviceOpener();
  /// Waits for an open still under way; a device never taken is closed here.
  ~AudioDeviceOpener();
  AudioDeviceOpener(const AudioDeviceOpener&) = delete;
  AudioDeviceOpener& operator=(const AudioDeviceOpener&) = delete;

  /// Starts opening the device; a second call does nothing.
  void Start();
  /// True once the worker has finished, whether or not a device opened.
  bool ready() const { return done_.load(std::memory_order_acquire); }
  /// Blocks until the worker has finished (tests, and a run that needs its sound at once).
  void Wait();
  /// Once ready: the device, or nullptr and why none opened. Only the first call gets it.
  std::unique_ptr<SdlAudioDevice> Take(std::string& error);

 private:
  std::thread worker_;
  std::atomic<bool> done_{false};
  bool started_ = false;
  bool taken_ = false;
  std::unique_ptr<SdlAudioDevice> device_;  // written by the worker before done_
  std::string error_;
};

}  // namespace sn
