/*
 * Parses a WAV file in two stages. ReadLayout walks the chunks, validates the format and records
 * where the samples lie; Decode relies on those checks to size its output and convert samples
 * without further bounds tests. 16-bit PCM is copied as it stands, and every other encoding passes
 * through a float in [-1, 1] on its way to 16 bits.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace sn {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p) {
  // Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not shift
  // into the sign of an int.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool IdIs(const uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

// Float samples outside [-1, 1] are clipped; NaN and infinities (broken files) become silence.
float CleanFloat(double v) {
  return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1.0, 1.0)) : 0.0f;
}

// One sample at `p` as a float in [-1, 1].
float ReadSample(const uint8_t* p, uint16_t tag, uint16_t bits) {
  // Expects a tag and bit size that ReadLayout accepted: float here means 32 or 64 bits, and the
  // switch's default means 32-bit PCM.
  if (tag == kFormatFloat) {
    if (bits == 32) {
      float f;
      // Copied rather than cast because `p` may not be aligned for a float.
      std::memcpy(&f, p, 4);  // little-endian host, as every target of the game
      return CleanFloat(f);
    }
    double d;
    std::memcpy(&d, p, 8);
    return CleanFloat(d);
  }
  switch (bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(ReadU16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of the word so that their sign bit lands in bit 31: bytes 00
      // 00 80 read as -1.0.
      int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 |
                                       static_cast<uint32_t>(p[1]) << 16 |
                                       static_cast<uint32_t>(p[2]) << 24);
      return static_cast<float>(v / 2147483648.0);
    }
    default:
      return static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
  }
}

}  // namespace

bool WavDecoder::Recognizes(std::span<const uint8_t> bytes) {
  return bytes.size() >= 12 && IdIs(bytes.data(), "RIFF") && IdIs(bytes.data() + 8, "WAVE");
}

bool WavDecoder::ReadLayout(std::span<const uint8_t> bytes, WavLayout& out, std::string& error) {
  if (!Recognizes(bytes)) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return false;
  }
  std::optional<Format> format;
  size_t dataOffset = 0, dataSize = 0;
  bool haveData = false;
  size_t at = 12;
  // Walks the chunks, each an 4-byte id and a 4-byte size followed by its body. Ids other than
  // these two are stepped over, and fewer than 8 bytes left end the walk.
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    const size_t declared = ReadU32(chunk + 4);
    const size_t available = bytes.size() - (at + 8);
    // Clamping to the bytes present keeps later reads inside the file and `at` from running far
    // past its end.
    const size_t size = declared < available ? declared : available;
    if (IdIs(chunk, "fmt ")) {
      if (size < 16) {
        error = "WAV fmt chunk is too short";
        return false;
      }
      Format f;
      f.tag = ReadU16(chunk + 8);
      f.channels = ReadU16(chunk + 10);
      f.rate = ReadU32(chunk + 12);
      f.blockAlign = ReadU16(chunk + 20);
      f.bits = ReadU16(chunk + 22);
      if (f.tag == kFormatExtensible) {
        if (size < 40) {
          error = "WAV extensible fmt chunk is too short";
          return false;
        }
        f.tag = ReadU16(chunk + 8 + 24);  // the first two bytes of the sub-format GUID
      }
      // A later fmt chunk replaces an earlier one, whereas the first data chunk wins.
      format = f;
    } else if (IdIs(chunk, "data") && !haveData) {
      dataOffset = at + 8;
      dataSize = size;
      haveData = true;
    }
    // A 5-byte body advances 14 bytes: 8 of header, 5 of body and 1 of padding.
    at += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  // Checked after the walk, so the fmt chunk may come before or after the data.
  if (!format) {
    error = "WAV file has no fmt chunk";
    return false;
  }
  if (!haveData) {
    error = "WAV file has no data chunk";
    return false;
  }
  const Format& f = *format;
  if (f.tag != kFormatPcm && f.tag != kFormatFloat) {
    error = "unsupported WAV encoding (format " + std::to_string(f.tag) +
            "); only integer PCM and float samples are read";
    return false;
  }
  const bool bitsOk = f.tag == kFormatPcm
                          ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                          : (f.bits == 32 || f.bits == 64);
  if (!bitsOk) {
    error = "unsupported WAV sample size (" + std::to_string(f.bits) + " bits)";
    return false;
  }
  if (f.channels != 1 && f.channels != 2) {
    error = "unsupported WAV channel count (" + std::to_string(f.channels) +
            "); mono and stereo are read";
    return false;
  }
  if (f.rate < DecodedAudio::kMinRate || f.rate > DecodedAudio::kMaxRate) {
    error = "WAV sample rate out of range (" + std::to_string(f.rate) + " Hz)";
    return false;
  }
  const size_t bytesPerSample = f.bits / 8u;
  // Decode steps by sample size alone, so frames must be packed without gaps. The match also makes
  // blockAlign nonzero for the division below.
  if (f.blockAlign != bytesPerSample * f.channels) {
    error = "WAV block size " + std::to_string(f.blockAlign) + " does not match " +
            std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
    return false;
  }
  // Rounds down, leaving out a partial last frame: 10 data bytes in blocks of 4 give 2 frames.
  const size_t frames = dataSize / f.blockAlign;
  if (frames > DecodedAudio::MaxFrames(static_cast<int>(f.rate), f.channels)) {
    error = "WAV sound is longer than " + DecodedAudio::LimitText();
    return false;
  }
  // Written once every check has passed, so a failed call leaves `out` as it was.
  out = {f.tag, f.channels, f.rate, f.bits, dataOffset, frames};
  return true;
}

bool WavDecoder::Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
  WavLayout f;
  if (!ReadLayout(bytes, f, error)) return false;
  const size_t bytesPerSample = f.bits / 8u;
  out.channels = f.channels;
  out.rate = static_cast<int>(f.rate);
  // The frame limit checked in ReadLayout bounds this allocation, and the frame count was taken
  // from bytes really present.
  out.samples.resize(f.frames * f.channels);
  const uint8_t* p = bytes.data() + f.dataOffset;
  if (f.tag == kFormatPcm && f.bits == 16) {
    // little-endian host; an empty data chunk has no buffer to copy into
    if (!out.samples.empty()) std::memcpy(out.samples.data(), p, out.samples.size() * 2);
    return true;
  }
  // Samples are stored interleaved in the file too, so one pass in order keeps the channels in
  // place.
  for (int16_t& s : out.samples) {
    s = DecodedAudio::ToPcm16(ReadSample(p, f.tag, f.bits));
    p += bytesPerSample;
  }
  return true;
}

}  // namespace sn
