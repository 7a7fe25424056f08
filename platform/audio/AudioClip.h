#pragma once
// AudioClip: a sound loaded from a WAV or Ogg Vorbis file (or made in code), decoded once into
// 16-bit samples at the file's rate and kept only at that rate: the mixer asks for the stretch it
// plays next at the mixer rate (MixFrames), resampled then, so no clip holds a second copy. A long
// 16-bit WAV file (the music loops) is not held at all but read from its file as it plays
// (ClipStream); it sounds the same. A run
// that renders nothing (headless) keeps no samples at all (ReleaseSamples): only the length,
// which is all that playing and captions read there. Its length, sample count, frequency and
// channel count describe the file as it was; mixFrames() is known from the start.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/scene/Asset.h"

namespace sn {

class ClipStream;
struct DecodedAudio;

class AudioClip final : public Asset {
 public:
  /// Decodes WAV or Ogg Vorbis bytes, recognised by their header. On failure returns nullptr and
  /// sets `error` to a readable reason.
  static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, std::string& error);
  /// Sound files larger than this are not read.
  static constexpr uint64_t kMaxFileBytes = uint64_t{64} << 20;
  /// 16-bit WAV files at least this long are read from the file as they play.
  static constexpr double kStreamSeconds = 3;

  /// Reads and decodes a file; the error names the file.
  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path, std::string& error);
  /// As LoadFile, but a file that is read and does not decode gives a warning and an empty clip
  /// (it plays as silence), so one damaged sound does not stop a scene. nullptr (and `error`)
  /// only when the file cannot be read at all.
  static std::shared_ptr<AudioClip> LoadFileOrSilence(const std::filesystem::path& path,
                                                      std::string& error);
  /// A mono clip with no frames.
  static std::shared_ptr<AudioClip> Empty();
  /// A clip from interleaved samples in [-1, 1] (1 or 2 channels) at `frequency` frames per
  /// second; nullptr for a channel count or frequency out of range.
  static std::shared_ptr<AudioClip> FromSamples(std::vector<float> interleaved, int channels,
                                                int frequency);
  static std::shared_ptr<AudioClip> FromDecoded(DecodedAudio decoded);

  /// Length in seconds.
  double length() const;
  /// Frames in the source data (one sample per channel), at `frequency()`.
  size_t samples() const { return sourceFrames_; }
  /// Frames per second of the source data.
  int frequency() const { return frequency_; }
  /// 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }

  /// Mixer-rate frames [first, first + count) as interleaved 16-bit samples: a view of the clip's
  /// own samples when it is at kMixerRate, else resampled into `scratch`. Frame mixFrames() + k
  /// reads as frame k (the seam of a loop); a clip whose samples were let go reads as silence.
  std::span<const int16_t> MixFrames(size_t first, size_t count,
                                     std::vector<int16_t>& scratch) const;
  /// Frames of the clip at kMixerRate.
  size_t mixFrames() const { return mixFrames_; }
  /// Lets go of the samples (a run that never renders sound); the length and format stay.
  void ReleaseSamples();
  bool hasSamples() const { return !samples_.empty() || stream_; }
  /// True when the samples are read from the file as they play.
  bool streamed() const { return stream_ != nullptr; }
  const char* kind() const override { return "sound"; }
  /// Bytes of samples the clip holds now.
  size_t heldBytes() const override;
  ~AudioClip() override;

 private:
  AudioClip() = default;
  /// A clip read from its file as it plays, for a long 16-bit WAV file; nullptr otherwise.
  static std::shared_ptr<AudioClip> Streamed(const std::filesystem::path& path,
                                             std::span<const uint8_t> bytes);
  /// Interleaved file-rate frames [first, first + count) of the clip's own samples or stream.
  std::span<const int16_t> SourceFrames(size_t first, size_t count) const;
  int channels_ = 1;
  int frequency_ = 0;
  size_t sourceFrames_ = 0;
  size_t mixFrames_ = 0;
  std::vector<int16_t> samples_;  // interleaved, at frequency_
  // Instead of samples_ for a streamed clip. Reading moves its window: the clip is shared as
  // const, and, as everything the mixer reads, used on the main thread only.
  std::unique_ptr<ClipStream> stream_;
};

}  // namespace sn
