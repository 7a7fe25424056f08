#pragma once
// AudioSource: a component that plays clips: its own clip (Play, Stop, Pause, UnPause, loop,
// time) and any number of overlapping one-shots (PlayOneShot). It is playing while its clip or any
// of its one-shots plays; Stop ends both. Sources play in unscaled time through the AudioSystem
// service, which advances them every frame; a source whose object is deactivated, or which is
// disabled or destroyed, stops. With spatialBlend above 0 the listener (AudioListener) hears it
// attenuated by distance and panned by direction.

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/Spatializer.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/Component.h"

namespace sn {

class AudioSystem;

class AudioSource : public Component {
  SN_COMPONENT(AudioSource, Component)

 public:
  AssetRef<AudioClip> clip;  ///< the clip that Play starts
  float volume = 1;          ///< 0 to 1; one-shots are scaled by it too
  float pitch = 1;           ///< playback speed of the clip and the one-shots (0 holds them)
  bool loop = false;         ///< the clip starts over at its end (read while it plays)
  bool playOnAwake = false;  ///< Play whenever the source becomes enabled on an active object
  float spatialBlend = 0;    ///< 0 = plain 2D sound, 1 = fully placed in the world
  float minDistance = 1;     ///< full loudness up to this distance (world units)
  float maxDistance = 500;   ///< attenuation stops here (Linear reaches silence here)
  AudioRolloff rolloff = AudioRolloff::Inverse;

  static void Describe(TypeBuilder<AudioSource>& t);

  /// Starts the clip from the beginning (or from a time set while stopped) and ends a pause.
  /// Without a clip the source's clip playback stops; its one-shots go on.
  void Play();
  /// Plays `oneShot` once, overlapping whatever else plays, at volume * volumeScale.
  void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1);
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  /// Ends the clip and every one-shot.
  void Stop();
  /// Holds the clip and the one-shots where they are; isPlaying reads false until UnPause. Does
  /// nothing to a source that plays nothing.
  void Pause();
  /// Continues after Pause.
  void UnPause();
  void Resume() { UnPause(); }

  /// True while the clip or any one-shot plays and the source is not paused. The global pause
  /// (AudioSystem::SetPaused) holds sounds without ending them, so it leaves this true.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Position of the clip in seconds (0 when it is not playing).
  float time() const;
  /// Moves the clip to `seconds` (clamped to its length); set while stopped, it is where the next
  /// Play starts.
  void SetTime(float seconds);
  /// One-shots still playing.
  size_t oneShotCount() const { return oneShots_.size(); }
  /// The clips heard from this source now: its clip, then its one-shots, in the order they
  /// started; none while it is paused (as isPlaying).
  std::vector<const AudioClip*> playingClips() const;
  /// Calls `visit(clip)` for each of playingClips(), in that order, without making the list.
  template <class Visit>
  void ForEachPlayingClip(Visit&& visit) const {
    if (paused_) return;
    if (main_ && !main_->finished && main_->clip) visit(main_->clip.get());
    for (const OneShot& shot : oneShots_) {
      if (!shot.voice.finished && shot.voice.clip) visit(shot.voice.clip.get());
    }
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    AudioVoice voice;
    float volumeScale = 1;
  };
  /// The audio system, registering this source with it; nullptr (and a warning, once) without one.
  AudioSystem* Attach();
  /// False (and a warning, once per enabling) when the source cannot play now.
  bool CanPlay();
  /// Lets the system fade out what this source is heard playing (before a stop or a pause).
  void FadeOutVoices();
  /// Drops voices that have ended.
  void RemoveFinished();

  std::optional<AudioVoice> main_;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
  bool registered_ = false;
  float startTime_ = 0;  // where the next Play starts, in seconds
  bool warnedNoSystem_ = false;
  bool warnedInactive_ = false;
  bool warnedNoClip_ = false;
};

}  // namespace sn
