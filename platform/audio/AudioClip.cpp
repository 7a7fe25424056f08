#include "platform/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/Resampler.h"
#include "platform/audio/WavDecoder.h"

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

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path,
                                               std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open sound file " + path.string();
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "cannot read sound file " + path.string();
    return nullptr;
  }
  std::string reason;
  auto clip = Decode(bytes, reason);
  if (!clip) error = "sound file " + path.string() + " does not decode: " + reason;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleaved, int channels,
                                                  int frequency) {
  DecodedAudio decoded;
  decoded.channels = channels;
  decoded.rate = frequency;
  decoded.samples = std::move(interleaved);
  return FromDecoded(std::move(decoded));
}

std::shared_ptr<AudioClip> AudioClip::FromDecoded(DecodedAudio decoded) {
  if ((decoded.channels != 1 && decoded.channels != 2) || decoded.rate <= 0) return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->channels_ = decoded.channels;
  clip->frequency_ = decoded.rate;
  clip->sourceFrames_ = decoded.frames();
  decoded.samples.resize(clip->sourceFrames_ * static_cast<size_t>(decoded.channels));
  clip->mixData_ = Resampler::Convert(decoded.samples, decoded.channels, decoded.rate, kMixerRate);
  clip->mixFrames_ = clip->mixData_.size() / static_cast<size_t>(decoded.channels);
  return clip;
}

double AudioClip::length() const {
  return frequency_ > 0 ? static_cast<double>(sourceFrames_) / frequency_ : 0.0;
}

}  // namespace sn
