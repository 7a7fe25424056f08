/*
 * Turns the bytes of a sound file into a clip that the mixer reads at kMixerRate. Loading reads
 * the whole file, offers it to Streamed, and decodes it into samples_ through FromDecoded only
 * when that returns nullptr. SourceFrames hides whether a clip has samples_ or stream_, and
 * MixFrames adds looping and resampling on top of it. The frame counts and the rate are set at
 * creation, so length() still answers after ReleaseSamples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <optional>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/ClipStream.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/Resampler.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Log.h"
#include "platform/core/ReadFile.h"

namespace sn {

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string& error) {
  DecodedAudio decoded;
  bool ok = false;
  if (WavDecoder::Recognizes(bytes)) {
    ok = WavDecoder::Decode(bytes, decoded, error);
  } else if (OggDecoder::Recognizes(bytes)) {
    ok = OggDecoder::Decode(bytes, decoded, error);
  } else {
    error = bytes.empty() ? "the file is empty"
                          : "not a sound file this game reads (WAV or Ogg Vorbis expected)";
  }
  if (!ok) return nullptr;
  return FromDecoded(std::move(decoded));
}

namespace {

// The bytes of a sound file, or nothing with `error` naming the file.
std::optional<std::vector<uint8_t>> ReadSoundFile(const std::filesystem::path& path,
                                                  std::string& error) {
  std::string why;
  auto bytes = ReadFileBytes(path, AudioClip::kMaxFileBytes, why);
  if (!bytes) error = "cannot read sound file " + why;
  return bytes;
}

}  // namespace

// Defined here, where ClipStream is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it.
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Streamed(const std::filesystem::path& path,
                                               std::span<const uint8_t> bytes) {
  WavLayout layout;
  std::string ignored;  // a header that does not read is reported by the decoder
  // The bytes serve only for the header; the clip gets the path for its later reads. At 44100 Hz a
  // file needs at least 3 * 44100 = 132300 frames; a shorter one returns nullptr, and the caller
  // decodes it whole.
  if (!WavDecoder::Recognizes(bytes) || !WavDecoder::ReadLayout(bytes, layout, ignored) ||
      layout.tag != 1 || layout.bits != 16 ||
      static_cast<double>(layout.frames) < kStreamSeconds * layout.rate) {
    return nullptr;
  }
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->channels_ = layout.channels;
  clip->frequency_ = static_cast<int>(layout.rate);
  clip->sourceFrames_ = layout.frames;
  clip->mixFrames_ = Resampler::OutputFrames(layout.frames, clip->frequency_, kMixerRate);
  clip->stream_ =
      std::make_unique<ClipStream>(path, layout.dataOffset, layout.channels, layout.frames);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path,
                                               std::string& error) {
  const auto bytes = ReadSoundFile(path, error);
  if (!bytes) return nullptr;
  if (auto clip = Streamed(path, *bytes)) return clip;
  std::string reason;
  auto clip = Decode(*bytes, reason);
  if (!clip) error = "sound file " + path.string() + " does not decode: " + reason;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFileOrSilence(const std::filesystem::path& path,
                                                        std::string& error) {
  const auto bytes = ReadSoundFile(path, error);
  if (!bytes) return nullptr;
  if (auto clip = Streamed(path, *bytes)) return clip;
  std::string reason;
  if (auto clip = Decode(*bytes, reason)) return clip;
  Log::Warning("AudioClip: sound file " + path.string() + " does not decode (" + reason +
               "); playing silence instead");
  return Empty();
}

std::shared_ptr<AudioClip> AudioClip::Empty() {
  return FromSamples({}, 1, kMixerRate);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleaved, int channels,
                                                  int frequency) {
  DecodedAudio decoded;
  decoded.channels = channels;
  decoded.rate = frequency;
  decoded.samples.reserve(interleaved.size());
  for (const float v : interleaved)
    decoded.samples.push_back(DecodedAudio::ToPcm16(v));
  return FromDecoded(std::move(decoded));
}

std::shared_ptr<AudioClip> AudioClip::FromDecoded(DecodedAudio decoded) {
  if ((decoded.channels != 1 && decoded.channels != 2) || decoded.rate <= 0) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->channels_ = decoded.channels;
  clip->frequency_ = decoded.rate;
  clip->sourceFrames_ = decoded.frames();
  // Leaves exactly channels * sourceFrames_ values, the size that the frame arithmetic in
  // SourceFrames counts on.
  decoded.samples.resize(clip->sourceFrames_ * static_cast<size_t>(decoded.channels));
  decoded.samples.shrink_to_fit();
  clip->samples_ = std::move(decoded.samples);
  clip->mixFrames_ = Resampler::OutputFrames(clip->sourceFrames_, decoded.rate, kMixerRate);
  return clip;
}

std::span<const int16_t> AudioClip::SourceFrames(size_t first, size_t count) const {
  if (stream_) return stream_->Read(first, count);
  const auto ch = static_cast<size_t>(channels_);
  // Frames become sample indexes here: in stereo, 4 frames from frame 10 are values 20 to 27. The
  // range must lie within the clip, as subspan does not check it.
  return std::span<const int16_t>(samples_).subspan(first * ch, count * ch);
}

std::span<const int16_t> AudioClip::MixFrames(size_t first, size_t count,
                                              std::vector<int16_t>& scratch) const {
  const auto ch = static_cast<size_t>(channels_);
  // A direct view needs held samples, no rate change and no loop seam inside the range. A streamed
  // clip has an empty samples_, so it goes through scratch even at kMixerRate.
  if (frequency_ == kMixerRate && !samples_.empty() && first + count <= mixFrames_)
    return SourceFrames(first, count);
  // Zeroed first, so a clip that is empty or released returns silence of the full requested size.
  scratch.assign(count * ch, 0);
  if (!hasSamples() || mixFrames_ == 0) return scratch;
  // Each piece runs up to the clip's end; the next starts again at its first frame.
  size_t frame = first % mixFrames_;
  // With mixFrames_ 100, first 95 and count 12, the first piece is 5 frames from frame 95 and the
  // second 7 from frame 0. A clip shorter than the request simply repeats.
  for (size_t done = 0; done < count;) {
    const size_t piece = std::min(count - done, mixFrames_ - frame);
    const std::span<int16_t> out = std::span<int16_t>(scratch).subspan(done * ch, piece * ch);
    if (frequency_ == kMixerRate) {
      const auto in = SourceFrames(frame, piece);
      std::copy(in.begin(), in.end(), out.begin());
    } else {
      // Finds the source frames this piece depends on; hi is itself included, hence the + 1 below.
      // ConvertRange also gets lo, since its input starts there and not at the clip's first frame.
      const auto [lo, hi] =
          Resampler::InputReach(frame, piece, sourceFrames_, frequency_, kMixerRate);
      Resampler::ConvertRange(SourceFrames(lo, hi - lo + 1), lo, sourceFrames_, channels_,
                              frequency_, kMixerRate, frame, out);
    }
    done += piece;
    frame = 0;
  }
  return scratch;
}

void AudioClip::ReleaseSamples() {
  // Swapping with a temporary frees the memory; clear() would keep the capacity, which heldBytes
  // counts.
  std::vector<int16_t>().swap(samples_);
  stream_.reset();
}

size_t AudioClip::heldBytes() const {
  return samples_.capacity() * sizeof(int16_t) + (stream_ ? stream_->heldBytes() : 0);
}

double AudioClip::length() const {
  return frequency_ > 0 ? static_cast<double>(sourceFrames_) / frequency_ : 0.0;
}

}  // namespace sn
