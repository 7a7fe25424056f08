#pragma once
// OggDecoder: reads Ogg Vorbis files (mono or stereo) through the reference decoder
// (libvorbisfile), reading from memory. Output is bounded by DecodedAudio's length limits.

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/DecodedAudio.h"

namespace sn {

class OggDecoder {
 public:
  /// True when the bytes start with an Ogg page header.
  static bool Recognizes(std::span<const uint8_t> bytes);
  /// CRC-32 of one Ogg page as its header stores it (the checksum field counts as 0).
  static uint32_t PageChecksum(std::span<const uint8_t> page);
  /// Decodes a whole file; on failure returns false and sets `error` to a readable reason.
  static bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace sn
