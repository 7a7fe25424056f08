// WAV bytes: any input gives a clip within the length limits or an error text, and a header
// whose samples lie within the file or an error text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/audio/DecodedAudio.h"
#include "platform/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  sn::DecodedAudio decoded;
  std::string error;
  if (sn::WavDecoder::Decode(std::span<const uint8_t>(data, size), decoded, error) &&
      decoded.frames() > sn::DecodedAudio::MaxFrames(decoded.rate, decoded.channels)) {
    __builtin_trap();
  }
  // A streamed clip reads its samples at the layout's place: they must lie within the file.
  sn::WavLayout layout;
  if (sn::WavDecoder::ReadLayout(std::span<const uint8_t>(data, size), layout, error) &&
      (layout.dataOffset > size ||
       layout.frames > (size - layout.dataOffset) / (size_t{layout.channels} * layout.bits / 8))) {
    __builtin_trap();
  }
  return 0;
}
