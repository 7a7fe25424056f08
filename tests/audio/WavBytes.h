#pragma once
// Builds WAV files in memory for the audio tests.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sn::test {

struct WavSpec {
  uint16_t format = 1;  // 1 = integer PCM, 3 = float
  uint16_t channels = 1;
  uint32_t rate = 48000;
  uint16_t bits = 16;
};

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
inline void PutId(std::vector<uint8_t>& out, const char* id) {
  out.insert(out.end(), id, id + 4);
}

/// The sample bytes of `samples` (interleaved, in [-1, 1]) in the format's encoding.
inline std::vector<uint8_t> EncodeSamples(const WavSpec& format, const std::vector<float>& samples) {
  std::vector<uint8_t> out;
  for (float s : samples) {
    if (format.format == 3) {
      uint32_t bits;
      std::memcpy(&bits, &s, 4);
      PutU32(out, bits);
    } else if (format.bits == 8) {
      out.push_back(static_cast<uint8_t>(std::lround(s * 127.0f) + 128));
    } else if (format.bits == 16) {
      PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    } else {  // 24
      const auto v = static_cast<uint32_t>(static_cast<int32_t>(std::lround(s * 8388607.0f)));
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
      out.push_back(static_cast<uint8_t>(v >> 16));
    }
  }
  return out;
}

/// A whole WAV file: RIFF header, fmt chunk, an optional extra chunk before the data (as many
/// writers add), and the data chunk.
inline std::vector<uint8_t> MakeWav(const WavSpec& format, const std::vector<float>& samples,
                                    bool extraChunk = false) {
  const std::vector<uint8_t> data = EncodeSamples(format, samples);
  std::vector<uint8_t> out;
  PutId(out, "RIFF");
  PutU32(out, 0);  // patched below
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, format.format);
  PutU16(out, format.channels);
  PutU32(out, format.rate);
  const uint32_t block = format.channels * (format.bits / 8u);
  PutU32(out, format.rate * block);
  PutU16(out, block);
  PutU16(out, format.bits);
  if (extraChunk) {
    PutId(out, "LIST");
    PutU32(out, 3);  // odd size: padded to 4
    out.insert(out.end(), {'a', 'b', 'c', 0});
  }
  PutId(out, "data");
  PutU32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  const auto riffSize = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riffSize, 4);
  return out;
}

/// `frames` frames of a sine of `hz` at `rate`, amplitude `amp`, repeated over `channels`.
inline std::vector<float> Sine(size_t frames, int channels, double hz, int rate, float amp = 0.5f) {
  std::vector<float> s;
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(amp * std::sin(2 * 3.141592653589793 * hz * i / rate));
    for (int c = 0; c < channels; ++c)
      s.push_back(v);
  }
  return s;
}

}  // namespace sn::test
