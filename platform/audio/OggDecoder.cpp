#include "platform/audio/OggDecoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sn {

namespace {

// CRC-32 of Ogg pages: polynomial 0x04c11db7, not reflected, initial value 0, no final xor.
uint32_t OggCrc(std::span<const uint8_t> page) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k)
        r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < page.size(); ++i) {
    const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as 0
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// Bytes of the whole, undamaged pages at the start of `bytes`. A page with a wrong checksum or
// header is an error (0 and `error` set); a page cut off at the end of the file ends the count.
size_t IntactPagesLength(std::span<const uint8_t> bytes, std::string& error) {
  constexpr size_t kHeader = 27;
  size_t at = 0;
  int page = 0;
  while (at + kHeader <= bytes.size()) {
    const uint8_t* p = bytes.data() + at;
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) {
      error = "Ogg page " + std::to_string(page + 1) + " is damaged (bad page header)";
      return 0;
    }
    const size_t segments = p[26];
    if (at + kHeader + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i)
      body += p[kHeader + i];
    const size_t length = kHeader + segments + body;
    if (at + length > bytes.size()) break;
    const uint32_t stored = static_cast<uint32_t>(p[22]) | static_cast<uint32_t>(p[23]) << 8 |
                            static_cast<uint32_t>(p[24]) << 16 | static_cast<uint32_t>(p[25]) << 24;
    if (OggCrc(bytes.subspan(at, length)) != stored) {
      error = "Ogg page " + std::to_string(page + 1) + " is damaged (checksum mismatch)";
      return 0;
    }
    at += length;
    ++page;
  }
  if (page == 0) error = "Ogg file ends before its first page is complete";
  return at;
}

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
  // stb_vorbis trusts the sizes in the stream's headers, and damaged ones can crash it: only
  // pages whose checksums hold reach it. A file cut short decodes up to its last whole page.
  const size_t intact = IntactPagesLength(bytes, error);
  if (intact == 0) return false;
  int code = 0;
  std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(intact), &code, nullptr));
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
