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
  /// Decodes a whole file; on failure returns false and sets `error` to a readable reason.
  static bool Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
};

}  // namespace sn
