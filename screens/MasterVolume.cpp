/*
 * Passes the volume through one range check on its way to and from the preferences, so the audio
 * system gets a number from 0 to 1.
 */
#include "screens/MasterVolume.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

float Sane(float volume) {
  // Clamping alone would let NaN through. So 1.7 becomes 1 and -0.2 becomes 0, but either infinity
  // gives the default.
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : MasterVolume::kDefault;
}

}  // namespace

float MasterVolume::Stored(const Preferences& prefs) {
  return Sane(prefs.GetFloat(kPreferenceKey, kDefault));
}

void MasterVolume::Set(Engine& engine, float volume) {
  volume = Sane(volume);
  if (auto* prefs = engine.GetService<Preferences>()) prefs->SetFloat(kPreferenceKey, volume);
  if (auto* audio = engine.GetService<AudioSystem>()) audio->SetVolume(volume);
}

void MasterVolume::ApplyStored(Engine& engine) {
  const auto* prefs = engine.GetService<Preferences>();
  auto* audio = engine.GetService<AudioSystem>();
  if (prefs && audio) audio->SetVolume(Stored(*prefs));
}

}  // namespace sn
