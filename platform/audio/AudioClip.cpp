#include "platform/audio/AudioClip.h"

#include <optional>

#include "platform/audio/AudioFormat.h"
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

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path,
                                               std::string& error) {
  const auto bytes = ReadSoundFile(path, error);
  if (!bytes) return nullptr;
  std::string reason;
  auto clip = Decode(*bytes, reason);
  if (!clip) error = "sound file " + path.string() + " does not decode: " + reason;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFileOrSilence(const std::filesystem::path& path,
                                                        std::string& error) {
  const auto bytes = ReadSoundFile(path, error);
  if (!bytes) return nullptr;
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
  decoded.samples.resize(clip->sourceFrames_ * static_cast<size_t>(decoded.channels));
  decoded.samples.shrink_to_fit();
  clip->fileRate_ = std::move(decoded.samples);
  clip->mixFrames_ = Resampler::OutputFrames(clip->sourceFrames_, decoded.rate, kMixerRate);
  return clip;
}

std::span<const int16_t> AudioClip::mixData() const {
  if (frequency_ == kMixerRate) return fileRate_;
  if (mixRate_.empty() && !fileRate_.empty()) {
    mixRate_ = Resampler::Convert(fileRate_, channels_, frequency_, kMixerRate);
    std::vector<int16_t>().swap(fileRate_);
  }
  return mixRate_;
}

double AudioClip::length() const {
  return frequency_ > 0 ? static_cast<double>(sourceFrames_) / frequency_ : 0.0;
}

}  // namespace sn
