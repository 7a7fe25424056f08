#pragma once
// AudioVoice: one clip being played: where it is, how fast it goes, whether it loops, and the
// stereo gains the mixer applies. A source owns its voices; the mixer only reads and moves them.

#include <memory>

#include "platform/audio/AudioClip.h"

namespace sn {

struct AudioVoice {
  std::shared_ptr<const AudioClip> clip;
  double position = 0;    ///< frames into the clip's mixer data (fractional when pitched)
  float pitch = 1;        ///< playback speed, up to AudioMixer::kMaxPitch; 0 or less holds it
  bool loop = false;      ///< wraps at the end instead of finishing
  bool finished = false;  ///< reached the end of a clip that does not loop
  float gainLeft = 1;     ///< target gain of the left output for the next render
  float gainRight = 1;    ///< target gain of the right output for the next render
  float lastLeft = 0;     ///< gains the last render ended with (the next render ramps from them)
  float lastRight = 0;
  bool rendered = false;  ///< false until the first render; that one starts at the target gains

  /// Seconds into the clip.
  double seconds() const;
};

}  // namespace sn
