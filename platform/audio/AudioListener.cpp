/*
 * Keeps the listener registered with the AudioSystem while it is enabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"

namespace sn {

void AudioListener::OnEnable() {
  if (AudioSystem* system = engine().GetService<AudioSystem>()) {
    system->Register(*this);
    registered_ = true;
  }
}

void AudioListener::OnDisable() {
  // OnEnable may have found no AudioSystem, which leaves nothing to undo.
  if (!registered_) return;
  if (AudioSystem* system = engine().GetService<AudioSystem>()) system->Unregister(*this);
  registered_ = false;
}

}  // namespace sn
