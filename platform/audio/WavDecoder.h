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

class WavDecoder {
 public:
  /// True when the bytes start with a RIFF/WAVE header.
  static bool Recognizes(std::span<const uint8_t> bytes);
  /// Decodes a whole file; on failure returns false and sets `error` to a readable reason.
  static bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace sn
