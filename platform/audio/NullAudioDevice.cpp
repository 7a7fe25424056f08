/*
 * Appends each submission to one growing buffer when capturing, otherwise discards it.
 */
#include "platform/audio/NullAudioDevice.h"

namespace sn {

void NullAudioDevice::Submit(std::span<const float> stereo) {
  if (capture_) captured_.insert(captured_.end(), stereo.begin(), stereo.end());
}

}  // namespace sn
