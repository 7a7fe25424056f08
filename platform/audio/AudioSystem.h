#pragma once
// AudioSystem: the audio service. Map of this service:
// - what plays: AudioSource components (a clip, one-shots, loop, pause) heard through the first
//   enabled AudioListener (distance attenuation and panning for sources in the world); the
//   global volume and the global pause;
// - when: at the start of every frame (BeginFrame) it moves every playing voice on by the
//   frame's unscaled time, so sounds play at their own pace whatever the time scale, and a clip
//   of length L stops being "playing" in the first frame that begins L seconds of unscaled time
//   after the frame that started it. The main thread owns all of this state; nothing plays
//   differently with or without a sound device;
// - how it is heard: AudioMixer renders the voices (the loudest 64) into stereo at kMixerRate,
//   AudioLimiter brings loud sums back under full scale without clipping (the sound goes out
//   2 ms late, its look-ahead), and the samples go to an AudioDevice: SdlAudioDevice (SDL2's
//   audio queue) in windowed runs, NullAudioDevice (nothing rendered, only advanced) headless and
//   in tests. The SDL device opens on a worker thread (AudioDeviceOpener), started when the
//   first scene has loaded or the first frame begins, whichever is first: by then the window
//   has started, and the frames never wait for the sound system. Until it is open the voices
//   advance as on the null device; the first frame after it opened is heard;
// - loading: RegisterAudioAssets (AudioTypes.h) gives the asset cache its loader for WAV and Ogg
//   Vorbis clips (AudioClip); the constructor registers it too, with soundLoading(): on the Null
//   backend clips keep only their length, as nothing is ever rendered.
// Depends on platform/scene (Engine, Service, components), SDL2 audio and libvorbisfile.

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLimiter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/Spatializer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Service.h"

namespace sn {

class AudioDeviceOpener;
class AudioListener;
class Engine;

class AudioSystem final : public Service {
 public:
  /// Output frames rendered per frame at most; a longer frame (a stall) advances the voices over
  /// the rest without rendering it.
  static constexpr size_t kMaxRenderFrames = 4800;

  enum class Backend {
    Null,    ///< no sound device: voices advance, nothing is rendered
    Device,  ///< the SDL sound device, opened in the background; stays Null (with a warning)
             ///< when none opens
  };

  AudioSystem(Engine& engine, Backend backend);
  /// Uses a given device (tests pass a capturing NullAudioDevice).
  AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The global volume in [0, 1] that scales every source (1 at start).
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// The global pause: holds every sound where it is (sources keep reading as playing) and
  /// outputs silence until it is lifted.
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  AudioDevice& device() const { return *device_; }
  /// What clips loaded for this system keep: LengthOnly on the Null backend, Samples otherwise.
  SoundLoading soundLoading() const { return soundLoading_; }
  /// Waits until the sound device asked for has opened (or failed to) and uses it from now on.
  void WaitForDevice();
  /// The listener that is heard, or nullptr.
  AudioListener* listener() const;
  /// Voices (clips and one-shots) of all sources that have not ended.
  size_t voiceCount() const;
  /// The clips playing now on every source that is playing (AudioSource::playingClips), by
  /// source in the order they first played; a clip heard twice at once is listed twice. With
  /// `minGain` above 0, only those of sources whose louder ear's PlacementGains reaches it.
  std::vector<const AudioClip*> playingClips(float minGain = 0) const;
  /// Calls `visit(source, clip)` for each of playingClips() (every source's), in that order,
  /// without making the list; one source's clips come one after another.
  template <class Visit>
  void ForEachPlayingClip(Visit&& visit) const {
    for (const auto& ref : sources_) {
      if (const AudioSource* s = ref.get())
        s->ForEachPlayingClip([&](const AudioClip* clip) { visit(*s, clip); });
    }
  }
  /// The gains at which the listener hears `source` by its place alone (distance roll-off and
  /// panning; the volumes aside): (1, 1) for a 2D source or without a listener.
  StereoGain PlacementGains(const AudioSource& source) const;
  /// Whether the louder ear of PlacementGains(source) reaches `minGain`.
  bool HeardAtLeast(const AudioSource& source, float minGain) const;

  /// Moves every sound on by `seconds` of real time and renders it to the device; BeginFrame
  /// calls this with the frame's unscaled time.
  void Advance(double seconds);
  void BeginFrame() override;
  void SceneLoaded(Scene& scene) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);
  /// Renders a copy of `voice` once more, fading to silence, so that stopping or pausing it does
  /// not click; the voice itself ramps up from silence if it is heard again. Only the sound
  /// changes; what plays is not affected.
  void FadeOut(AudioVoice& voice);
  /// Uses the background-opened device once it is ready.
  void AdoptOpenedDevice();
  /// Every voice of the sources that are not paused.
  std::vector<AudioVoice*> ActiveVoices();

  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<AudioDeviceOpener> opener_;  // while the SDL device is being opened
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<AudioVoice> fading_;  // copies heard once more, ramping to silence
  std::vector<float> buffer_;
  AudioLimiter limiter_;      // keeps the summed voices within full scale without clipping
  double pendingFrames_ = 0;  // fraction of a mixer frame carried to the next frame
  float volume_ = 1;
  bool paused_ = false;
  SoundLoading soundLoading_ = SoundLoading::Samples;
};

}  // namespace sn
