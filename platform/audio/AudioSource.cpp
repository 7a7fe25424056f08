/*
 * Turns calls on a source into voices, one in main_ for its own clip and the others in oneShots_,
 * and leaves moving and mixing them to the AudioSystem. Starting a sound goes through CanPlay and
 * Attach, so a source that holds voices is registered with the system that advances them. A voice
 * about to be dropped or held is first passed to the system's FadeOut, which works on a copy.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

// The whole mixer frame nearest to `seconds` into a clip (times given in seconds land on frames,
// so a clip moved to t plays exactly length - t more).
double FrameAt(double seconds, const AudioClip& clip) {
  // The cap matters when a start time set for one clip is used with a shorter one: the position
  // then lands on the end, not past it.
  return std::min(std::round(seconds * kMixerRate), static_cast<double>(clip.mixFrames()));
}

}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloff", &AudioSource::rolloff);
}

AudioSystem* AudioSource::Attach() {
  AudioSystem* system = engine().GetService<AudioSystem>();
  if (!system) {
    if (!warnedNoSystem_) {
      Log::Warning("no audio system: the sound does not play", ToText());
      warnedNoSystem_ = true;
    }
    return nullptr;
  }
  // The flag keeps the source in the system's list once; a second entry would advance its voices
  // twice per frame.
  if (!registered_) {
    system->Register(*this);
    registered_ = true;
  }
  return system;
}

bool AudioSource::CanPlay() {
  if (!isActiveAndEnabled()) {
    if (!warnedInactive_) {
      Log::Warning("cannot play a disabled audio source", ToText());
      warnedInactive_ = true;
    }
    return false;
  }
  return Attach() != nullptr;
}

void AudioSource::Play() {
  if (!CanPlay()) return;
  // Lifting the pause also lets one-shots that were held with the clip go on.
  UnPause();
  // The fade copies the old voice, so it has to come before main_ is reset or replaced.
  if (main_) engine().GetService<AudioSystem>()->FadeOut(*main_);  // CanPlay found the system
  if (!clip) {
    main_.reset();
    return;
  }
  AudioVoice voice;
  voice.clip = clip.asset;
  voice.pitch = pitch;
  voice.loop = loop;
  voice.position = FrameAt(startTime_, *voice.clip);
  // A start time serves one Play; the next one begins at 0 unless SetTime is called again.
  startTime_ = 0;
  main_ = std::move(voice);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
  PlayOneShot(std::shared_ptr<const AudioClip>(oneShot.asset), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    if (!warnedNoClip_) {
      Log::Warning("PlayOneShot was called without a clip", ToText());
      warnedNoClip_ = true;
    }
    return;
  }
  if (!CanPlay()) return;
  OneShot shot;
  shot.voice.clip = std::move(oneShot);
  shot.voice.pitch = pitch;
  // NaN and infinities become silence and negatives 0, but values above 1 are kept: volume 0.5
  // with a scale of 1.5 gives 0.75 before the global volume.
  shot.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  oneShots_.push_back(std::move(shot));
}

void AudioSource::FadeOutVoices() {
  AudioSystem* system = registered_ ? engine().GetService<AudioSystem>() : nullptr;
  if (!system || paused_) return;  // a paused source is silent already
  if (main_) system->FadeOut(*main_);
  for (auto& shot : oneShots_)
    system->FadeOut(shot.voice);
}

void AudioSource::Stop() {
  // Fades come first, while the voices still exist and paused_ still tells whether they were
  // heard.
  FadeOutVoices();
  main_.reset();
  oneShots_.clear();
  paused_ = false;
  startTime_ = 0;
}

void AudioSource::Pause() {
  if (paused_ || (!main_ && oneShots_.empty())) return;
  // Must precede setting paused_, because FadeOutVoices returns early on a paused source.
  FadeOutVoices();
  paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  if (main_ && !main_->finished) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [](const OneShot& s) { return !s.voice.finished; });
}

std::vector<const AudioClip*> AudioSource::playingClips() const {
  std::vector<const AudioClip*> clips;
  ForEachPlayingClip([&](const AudioClip* playing) { clips.push_back(playing); });
  return clips;
}

float AudioSource::time() const {
  if (!main_ || main_->finished) return 0;
  return static_cast<float>(main_->seconds());
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) return;
  // A loaded voice keeps its own clip even if `clip` has been reassigned, so the limit comes from
  // the voice. For a 2 s clip, 5 becomes 2 and -1 becomes 0; without a clip the result is 0.
  const AudioClip* target = main_ ? main_->clip.get() : clip.get();
  const double length = target ? target->length() : 0.0;
  const double t = std::clamp(static_cast<double>(seconds), 0.0, length);
  if (main_ && !main_->finished) {
    main_->position = FrameAt(t, *main_->clip);
  } else {
    startTime_ = static_cast<float>(t);
  }
}

void AudioSource::OnEnable() {
  warnedInactive_ = false;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Stop needs registered_ still set, or FadeOutVoices would not reach the system. The fading
  // copies belong to the system and outlast the unregistering.
  Stop();
  if (registered_) {
    if (AudioSystem* system = engine().GetService<AudioSystem>()) system->Unregister(*this);
    registered_ = false;
  }
}

void AudioSource::RemoveFinished() {
  if (main_ && main_->finished) main_.reset();
  std::erase_if(oneShots_, [](const OneShot& s) { return s.voice.finished; });
  // PlayOneShot does not lift a pause, so a source left empty drops it here; otherwise a later
  // one-shot would be held.
  if (!main_ && oneShots_.empty()) paused_ = false;
}

}  // namespace sn
