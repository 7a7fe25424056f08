#include "platform/audio/AudioVoice.h"

#include <limits>

#include "platform/audio/AudioFormat.h"

namespace sn {

double AudioVoice::seconds() const {
  return position / kMixerRate;
}

double AudioVoice::remainingSeconds() const {
  if (finished || !clip) return 0;
  if (loop || pitch <= 0) return std::numeric_limits<double>::infinity();
  const double left = static_cast<double>(clip->mixFrames()) - position;
  return left > 0 ? left / (kMixerRate * static_cast<double>(pitch)) : 0;
}

}  // namespace sn
