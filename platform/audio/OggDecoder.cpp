#include "platform/audio/OggDecoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace sn {

namespace {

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
    if (OggDecoder::PageChecksum(bytes.subspan(at, length)) != stored) {
      error = "Ogg page " + std::to_string(page + 1) + " is damaged (checksum mismatch)";
      return 0;
    }
    at += length;
    ++page;
  }
  if (page == 0) error = "Ogg file ends before its first page is complete";
  return at;
}

// The file's bytes as the stream the reference decoder reads through its callbacks.
struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

size_t ReadStream(void* into, size_t size, size_t count, void* source) {
  auto& stream = *static_cast<MemoryStream*>(source);
  if (size == 0) return 0;
  const size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
  std::memcpy(into, stream.bytes.data() + stream.at, items * size);
  stream.at += items * size;
  return items;
}

int SeekStream(void* source, ogg_int64_t offset, int whence) {
  auto& stream = *static_cast<MemoryStream*>(source);
  const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream.at);
  if (whence == SEEK_END) base = size;
  if (offset < -base || offset > size - base) return -1;
  stream.at = static_cast<size_t>(base + offset);
  return 0;
}

long TellStream(void* source) {
  return static_cast<long>(static_cast<MemoryStream*>(source)->at);
}

struct VorbisFileCloser {
  void operator()(OggVorbis_File* file) const { ov_clear(file); }
};

const char* VorbisErrorText(int code) {
  switch (code) {
    case OV_EREAD:
      return "the file ends too early";
    case OV_ENOTVORBIS:
      return "the stream is not Vorbis";
    case OV_EVERSION:
      return "the Vorbis version is not read";
    case OV_EBADHEADER:
      return "the Vorbis headers are damaged";
    case OV_EBADLINK:
      return "the Ogg pages are damaged";
    default:
      return "the data does not decode";
  }
}

// Decodes every frame into `out`, refusing a stream longer than a clip may be or one that
// changes its format between chained streams.
bool ReadAllFrames(OggVorbis_File& file, DecodedAudio& out, std::string& error) {
  const size_t maxFrames = DecodedAudio::MaxFrames(out.rate, out.channels);
  const auto channels = static_cast<size_t>(out.channels);
  constexpr int kChunkFrames = 4096;
  int link = 0;
  for (;;) {
    float** planes = nullptr;
    const long frames = ov_read_float(&file, &planes, kChunkFrames, &link);
    if (frames == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
    if (frames == 0) return true;
    if (frames < 0) {  // damaged data: what decoded before it is kept
      if (!out.samples.empty()) return true;
      error = std::string("Ogg Vorbis data does not decode: ") +
              VorbisErrorText(static_cast<int>(frames));
      return false;
    }
    const vorbis_info* info = ov_info(&file, link);
    if (!info || info->channels != out.channels || info->rate != out.rate) {
      error = "Ogg stream changes its channels or rate part way through";
      return false;
    }
    if (out.frames() + static_cast<size_t>(frames) > maxFrames) {
      error = "Ogg sound is longer than " + DecodedAudio::LimitText();
      return false;
    }
    for (long i = 0; i < frames; ++i) {
      for (size_t c = 0; c < channels; ++c) {
        out.samples.push_back(DecodedAudio::ToPcm16(planes[c][i]));
      }
    }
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
  // A page with a wrong checksum is a damaged file, refused with a clear reason; a file cut
  // short decodes up to its last whole page.
  const size_t intact = IntactPagesLength(bytes, error);
  if (intact == 0) return false;
  MemoryStream stream{bytes.first(intact)};
  const ov_callbacks callbacks{ReadStream, SeekStream, nullptr, TellStream};
  OggVorbis_File file;
  const int code = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks);
  if (code != 0) {  // a failed open has already released what it took
    error = std::string("Ogg Vorbis file does not open: ") + VorbisErrorText(code);
    return false;
  }
  std::unique_ptr<OggVorbis_File, VorbisFileCloser> open(&file);
  const vorbis_info* info = ov_info(&file, -1);
  if (!info || (info->channels != 1 && info->channels != 2)) {
    error = "unsupported Ogg channel count (" + std::to_string(info ? info->channels : 0) +
            "); mono and stereo are read";
    return false;
  }
  if (info->rate < DecodedAudio::kMinRate || info->rate > DecodedAudio::kMaxRate) {
    error = "Ogg sample rate out of range (" + std::to_string(info->rate) + " Hz)";
    return false;
  }
  out.channels = info->channels;
  out.rate = static_cast<int>(info->rate);
  out.samples.clear();
  return ReadAllFrames(file, out, error);
}

// CRC-32 of Ogg pages: polynomial 0x04c11db7, not reflected, initial value 0, no final xor.
uint32_t OggDecoder::PageChecksum(std::span<const uint8_t> page) {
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

}  // namespace sn
