#pragma once
// WavDecoder: reads RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32- or 64-bit float,
// mono or stereo, at any rate from 1000 to 384000 Hz (plain and WAVE_FORMAT_EXTENSIBLE headers).
// A data chunk that claims more bytes than the file holds is read up to the end of the file; a
// sound longer than DecodedAudio's limits is refused before any sample is read.

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/DecodedAudio.h"

namespace sn {

/// Where a WAV file's samples are and how they are stored, read from its header.
struct WavLayout {
  uint16_t tag = 0;  ///< 1 integer PCM, 3 float
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  size_t dataOffset = 0;  ///< the first sample's byte in the file
  size_t frames = 0;      ///< whole frames the file holds (within the data chunk)
};

class WavDecoder {
 public:
  /// True when the bytes start with a RIFF/WAVE header.
  static bool Recognizes(std::span<const uint8_t> bytes);
  /// Reads the header and checks it as Decode does, without reading a sample.
  static bool ReadLayout(std::span<const uint8_t> bytes, WavLayout& out, std::string& error);
  /// Decodes a whole file; on failure returns false and sets `error` to a readable reason.
  static bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace sn
