/*
 * Keeps the list of sources that have played and, once per frame, moves their voices on and sends
 * the mix to the device. BeginFrame first adopts a device that has finished opening, then Advance
 * turns elapsed time into whole mixer frames, refreshes gains from the sources and the listener,
 * and either mixes or just moves the voices. Stopped and paused sounds pass through fading_, whose
 * copies are mixed in the next rendered frame and then discarded. Voices are handled by raw
 * pointers into the sources, so finished ones are removed after mixing.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDeviceOpener.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

// Both backends begin on the null device, so voices advance before any sound device is open. The
// delegated constructor has registered the clip loader with Samples; the Null backend registers it
// again with LengthOnly.
AudioSystem::AudioSystem(Engine& engine, Backend backend)
    : AudioSystem(engine, std::make_unique<NullAudioDevice>()) {
  if (backend == Backend::Device) {
    opener_ = std::make_unique<AudioDeviceOpener>();
  } else {
    soundLoading_ = SoundLoading::LengthOnly;
    RegisterAudioAssets(engine_.assets(), soundLoading_);
  }
}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine), device_(std::move(device)) {
  // Keeps device_ non-null, since it is used without a check elsewhere.
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
  RegisterAudioAssets(engine_.assets());
}

// Defined here because destroying opener_ needs the full AudioDeviceOpener type, which the header
// only declares.
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetVolume(float volume) {
  // NaN or an infinity leaves the volume as it was, while 1.5 becomes 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
}

void AudioSystem::SetPaused(bool paused) {
  // Fades are made on the change to paused alone; repeating the call adds no further copies.
  if (paused && !paused_) {
    for (AudioVoice* v : ActiveVoices())
      FadeOut(*v);
  }
  paused_ = paused;
}

AudioListener* AudioSystem::listener() const {
  // Registration order decides between several enabled listeners; references to destroyed ones
  // read as null and are passed over.
  for (const auto& ref : listeners_) {
    AudioListener* l = ref.get();
    if (l && l->isActiveAndEnabled()) return l;
  }
  return nullptr;
}

size_t AudioSystem::voiceCount() const {
  size_t n = 0;
  for (const auto& ref : sources_) {
    if (const AudioSource* s = ref.get()) {
      if (s->main_ && !s->main_->finished) ++n;
      for (const auto& shot : s->oneShots_)
        n += shot.voice.finished ? 0 : 1;
    }
  }
  return n;
}

StereoGain AudioSystem::PlacementGains(const AudioSource& source) const {
  const AudioListener* ear = listener();
  // The negated test also sends a NaN blend down the plain 2D path.
  if (!ear || !(source.spatialBlend > 0)) return {};
  return Spatializer::Gains(ear->transform().position(), ear->transform().rotation(),
                            source.transform().position(), source.spatialBlend, source.minDistance,
                            source.maxDistance, source.rolloff);
}

std::vector<const AudioClip*> AudioSystem::playingClips(float minGain) const {
  std::vector<const AudioClip*> clips;
  for (const auto& ref : sources_) {
    if (const AudioSource* s = ref.get()) {
      // Placing a source costs more than asking whether it plays: most sources are silent.
      if (!s->isPlaying()) continue;
      if (minGain > 0 && !HeardAtLeast(*s, minGain)) continue;
      for (const AudioClip* clip : s->playingClips())
        clips.push_back(clip);
    }
  }
  return clips;
}

bool AudioSystem::HeardAtLeast(const AudioSource& source, float minGain) const {
  const StereoGain gain = PlacementGains(source);
  // One ear is enough: gains of 0.2 and 0.6 pass a minGain of 0.5.
  return !(std::max(gain.left, gain.right) < minGain);
}

// The pointers lead into the sources' own storage, so they hold only until a voice is added or
// removed.
std::vector<AudioVoice*> AudioSystem::ActiveVoices() {
  std::vector<AudioVoice*> voices;
  for (const auto& ref : sources_) {
    AudioSource* s = ref.get();
    if (!s || s->paused_) continue;
    if (s->main_ && !s->main_->finished) voices.push_back(&*s->main_);
    for (auto& shot : s->oneShots_) {
      if (!shot.voice.finished) voices.push_back(&shot.voice);
    }
  }
  return voices;
}

void AudioSystem::FadeOut(AudioVoice& voice) {
  // A voice never heard needs no fade; without output there is nothing to hear.
  if (!voice.rendered || voice.finished || !device_->wantsSamples()) return;
  // The copy keeps the last gains and gets a target of 0: a voice last heard at 0.8 ramps from 0.8
  // to 0 in the next render. It must be taken before the original's last gains are cleared. It
  // also shares the clip, so the source may drop its voice at once.
  AudioVoice& copy = fading_.emplace_back(voice);
  copy.gainLeft = copy.gainRight = 0;
  // The voice itself is silent from now on: if it is heard again, it ramps up from nothing.
  voice.lastLeft = voice.lastRight = 0;
}

void AudioSystem::Register(AudioSource& source) {
  sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  // Entries whose source is already gone are swept out along the way.
  std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &source; });
}

void AudioSystem::Register(AudioListener& l) {
  listeners_.emplace_back(&l);
}

void AudioSystem::Unregister(AudioListener& l) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &l; });
}

void AudioSystem::BeginFrame() {
  // Adopting before advancing lets this frame already be rendered to the new device.
  AdoptOpenedDevice();
  Advance(engine_.time().unscaledDeltaTime());
}

void AudioSystem::SceneLoaded(Scene&) {
  if (opener_) opener_->Start();
}

void AudioSystem::WaitForDevice() {
  if (!opener_) return;
  opener_->Start();
  opener_->Wait();
  AdoptOpenedDevice();
}

void AudioSystem::AdoptOpenedDevice() {
  if (!opener_) return;
  opener_->Start();
  if (!opener_->ready()) return;
  std::string error;
  if (auto device = opener_->Take(error)) {
    Log::Info("audio: SDL device open (" + device->driver() + ", " + std::to_string(kMixerRate) +
              " Hz stereo)");
    device_ = std::move(device);
  } else {
    Log::Warning("audio: " + error + "; playing without sound");
  }
  // Dropped on success and failure alike, so opening is tried once; after a failure the current
  // device stays in use.
  opener_.reset();
}

void AudioSystem::Advance(double seconds) {
  // Written so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  // Carrying the fraction avoids drift: three frames worth 800.4 mixer frames each advance by 800,
  // 800 and 801, leaving 0.2.
  pendingFrames_ += seconds * kMixerRate;
  const double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  const auto frames = static_cast<size_t>(whole);
  if (frames == 0) return;

  const bool render = device_->wantsSamples();
  const size_t rendered = std::min(frames, kMaxRenderFrames);
  std::vector<AudioVoice*> voices;
  if (!paused_) {
    // The loops over sources_ in this function dereference without a null check, so dead
    // references go first.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (const auto& ref : sources_) {
      AudioSource& s = *ref.get();
      if (s.paused_ || (!s.main_ && s.oneShots_.empty())) continue;
      const StereoGain gain = PlacementGains(s);
      const float level =
          volume_ * (std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f);
      // Pitch, loop and gains are read afresh every frame, so changes to the source reach voices
      // already playing. Global volume 0.5, source volume 0.8, scale 0.5 and a placement gain of 1
      // give 0.2.
      auto setUp = [&](AudioVoice& v, float scale, bool loops) {
        v.pitch = s.pitch;
        v.loop = loops;
        v.gainLeft = level * scale * gain.left;
        v.gainRight = level * scale * gain.right;
        voices.push_back(&v);
      };
      if (s.main_ && !s.main_->finished) setUp(*s.main_, 1.0f, s.loop);
      for (auto& shot : s.oneShots_) {
        if (!shot.voice.finished) setUp(shot.voice, shot.volumeScale, false);
      }
    }
  }

  if (render) {
    // Only the last kMaxRenderFrames of a long frame are heard; the voices still move over all of
    // it, exactly as without a device.
    if (frames > rendered) {
      // With 6000 frames due, 1200 are skipped here and the last 4800 are mixed.
      for (AudioVoice* v : voices)
        AudioMixer::Advance(*v, frames - rendered);
    }
    // Fading copies join after the skip, so each ramps from the position where its voice was left.
    for (auto& v : fading_)
      voices.push_back(&v);
    buffer_.resize(rendered * kMixerChannels);
    AudioMixer::Mix(voices, buffer_);  // under the global pause: only the fades, then silence
    limiter_.Process(buffer_);
    device_->Submit(buffer_);
  } else {
    for (AudioVoice* v : voices)
      AudioMixer::Advance(*v, frames);
  }
  // Cleared after the mix, which reads these copies through pointers.
  fading_.clear();

  if (!paused_) {
    // Has to come last, as removal would invalidate the pointers gathered in `voices`.
    for (const auto& ref : sources_)
      ref->RemoveFinished();
  }
}

}  // namespace sn
