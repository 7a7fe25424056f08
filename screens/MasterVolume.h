#pragma once
// MasterVolume: the player's master volume, stored in the preferences under "MasterVolume"
// (0 to 1, 1 when never set) and applied as the audio system's global volume. The app applies
// the stored value once at launch; the options screen's slider applies every change at once, so
// every scene plays at the chosen volume.

namespace sn {

class Engine;
class Preferences;

class MasterVolume {
 public:
  static constexpr const char* kPreferenceKey = "MasterVolume";
  static constexpr float kDefault = 1;

  /// The stored volume, clamped to [0, 1]; the default for a missing or non-finite value.
  static float Stored(const Preferences& prefs);
  /// Stores `volume` (clamped) and gives it to the audio system, where there are both.
  static void Set(Engine& engine, float volume);
  /// Gives the stored volume to the audio system (nothing without either service).
  static void ApplyStored(Engine& engine);
};

}  // namespace sn
