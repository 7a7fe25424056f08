/*
 * Converts a voice's position from mixer frames to seconds of clip, so pitch affects how fast it
 * grows.
 */
#include "platform/audio/AudioVoice.h"

#include "platform/audio/AudioFormat.h"

namespace sn {

double AudioVoice::seconds() const {
  return position / kMixerRate;
}

}  // namespace sn
