#pragma once
// SubsystemLock: the one lock every start and stop of a media-library subsystem (video, audio)
// takes, so that the sound device opened on a worker thread never starts while the window's
// subsystem starts or stops on the main thread. The library counts its users per subsystem
// without a lock of its own.

#include <mutex>

namespace sn {

class SubsystemLock {
 public:
  static std::mutex& Get();
};

}  // namespace sn
