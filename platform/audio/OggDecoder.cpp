#include "platform/audio/OggDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sn {

namespace {

struct VorbisCloser {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

const char* VorbisErrorText(int code) {
  switch (code) {
    case VORBIS_need_more_data:
    case VORBIS_unexpected_eof:
      return "the file ends too early";
    case VORBIS_invalid_setup:
    case VORBIS_invalid_stream:
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_stream_structure_version:
    case VORBIS_invalid_first_page:
    case VORBIS_bad_packet_type:
      return "the stream is not valid Vorbis";
    case VORBIS_continued_packet_flag_invalid:
    case VORBIS_incorrect_stream_serial_number:
      return "the Ogg pages are damaged";
    case VORBIS_cant_find_last_page:
      return "the last Ogg page is missing";
    case VORBIS_seek_failed:
      return "seeking failed";
    case VORBIS_ogg_skeleton_not_supported:
      return "Ogg Skeleton streams are not read";
    case VORBIS_outofmem:
      return "out of memory";
    default:
      return "the data does not decode";
  }
}

}  // namespace

bool OggDecoder::Recognizes(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool OggDecoder::Decode(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
  if (!Recognizes(bytes)) {
    error = "not an Ogg file (no OggS header)";
    return false;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "Ogg file is too large";
    return false;
  }
  int code = 0;
  std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr));
  if (!vorbis) {
    error = std::string("Ogg Vorbis file does not open: ") + VorbisErrorText(code);
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels != 1 && info.channels != 2) {
    error = "unsupported Ogg channel count (" + std::to_string(info.channels) +
            "); mono and stereo are read";
    return false;
  }
  if (info.sample_rate < 1000 || info.sample_rate > 384000) {
    error = "Ogg sample rate out of range (" + std::to_string(info.sample_rate) + " Hz)";
    return false;
  }
  out.channels = info.channels;
  out.rate = static_cast<int>(info.sample_rate);
  out.samples.clear();
  constexpr int kChunkFrames = 4096;
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(info.channels));
  for (;;) {
    const int frames = stb_vorbis_get_samples_float_interleaved(
        vorbis.get(), info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    const size_t n = static_cast<size_t>(frames) * static_cast<size_t>(info.channels);
    for (size_t i = 0; i < n; ++i) {
      const float s = chunk[i];
      out.samples.push_back(std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f);
    }
  }
  const int failure = stb_vorbis_get_error(vorbis.get());
  if (out.samples.empty() && failure != VORBIS__no_error) {
    error = std::string("Ogg Vorbis data does not decode: ") + VorbisErrorText(failure);
    return false;
  }
  return true;
}

}  // namespace sn
