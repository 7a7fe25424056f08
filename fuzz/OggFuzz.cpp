// Ogg Vorbis bytes: any input gives a clip within the length limits or an error text. An input
// whose first byte is odd has its page checksums made valid first, so the fuzzer reaches the
// Vorbis headers and packets behind the checksum check.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/audio/OggDecoder.h"

namespace {

// Writes each whole page's checksum into its header.
void FixChecksums(std::vector<uint8_t>& bytes) {
  size_t at = 0;
  while (at + 27 <= bytes.size()) {
    const size_t segments = bytes[at + 26];
    if (at + 27 + segments > bytes.size()) return;
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i)
      length += bytes[at + 27 + i];
    if (at + length > bytes.size()) return;
    const uint32_t crc = sn::OggDecoder::PageChecksum({&bytes[at], length});
    for (int i = 0; i < 4; ++i)
      bytes[at + 22 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
    at += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) FixChecksums(bytes);
  sn::DecodedAudio decoded;
  std::string error;
  if (sn::OggDecoder::Decode(bytes, decoded, error) &&
      decoded.frames() > sn::DecodedAudio::MaxFrames(decoded.rate, decoded.channels)) {
    __builtin_trap();
  }
  return 0;
}
