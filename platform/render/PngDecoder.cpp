#include "platform/render/PngDecoder.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace sn {
namespace {

// The biggest buffer a picture within the limits needs: 16-bit RGBA samples plus one filter
// byte per row. The decoder's inflate buffer doubles as it grows, so a stream that inflates
// past this (a decompression bomb) fails here instead of taking gigabytes.
constexpr size_t kMaxBlock =
    static_cast<size_t>(PngDecoder::kMaxPixels) * 8 + PngDecoder::kMaxSide + 4096;

void* CappedMalloc(size_t size) {
  return size <= kMaxBlock ? std::malloc(size) : nullptr;
}

void* CappedRealloc(void* block, size_t size) {
  return size <= kMaxBlock ? std::realloc(block, size) : nullptr;
}

}  // namespace
}  // namespace sn

// The decoder is compiled here, private to this file, with PNG alone and the caps above.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#define STBI_MALLOC(size) sn::CappedMalloc(size)
#define STBI_REALLOC(block, size) sn::CappedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace sn {
namespace {

static_assert(STBI_MAX_DIMENSIONS == PngDecoder::kMaxSide);

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct PixelsFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

std::string FailureReason(const char* fallback) {
  const char* reason = stbi_failure_reason();
  return reason ? reason : fallback;
}

uint32_t ReadBigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

bool WithinLimits(uint32_t width, uint32_t height) {
  const auto side = static_cast<uint32_t>(PngDecoder::kMaxSide);
  return width >= 1 && height >= 1 && width <= side && height <= side &&
         int64_t{width} * height <= PngDecoder::kMaxPixels;
}

std::string SizeBeyondLimit(uint32_t width, uint32_t height) {
  return "picture size " + std::to_string(width) + " x " + std::to_string(height) +
         " is beyond the limit (" + std::to_string(PngDecoder::kMaxPixels) + " pixels, " +
         std::to_string(PngDecoder::kMaxSide) + " a side)";
}

// The decoder copies the first image data chunk into a buffer it has not made yet when that
// chunk is empty; such files are refused before they reach it.
bool FirstImageDataIsEmpty(std::span<const uint8_t> bytes) {
  uint64_t at = sizeof kSignature;
  while (at + 8 <= bytes.size()) {
    const uint32_t length = ReadBigEndian32(bytes.data() + at);
    if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0) return length == 0;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return false;
    at += uint64_t{length} + 12;  // length, type, data, checksum
  }
  return false;
}

}  // namespace

bool PngDecoder::Recognizes(std::span<const uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature &&
         std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool PngDecoder::ReadSize(std::span<const uint8_t> bytes, int& width, int& height,
                          std::string& error) {
  if (!Recognizes(bytes)) {
    error = bytes.empty() ? "no bytes" : "not a PNG picture (only PNG is read)";
    return false;
  }
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "too many bytes";
    return false;
  }
  // The size sits in the first chunk, IHDR; a size beyond the limits is named before the
  // decoder is asked anything.
  if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    const uint32_t claimedWidth = ReadBigEndian32(bytes.data() + 16);
    const uint32_t claimedHeight = ReadBigEndian32(bytes.data() + 20);
    if (!WithinLimits(claimedWidth, claimedHeight)) {
      error = SizeBeyondLimit(claimedWidth, claimedHeight);
      return false;
    }
  }
  if (FirstImageDataIsEmpty(bytes)) {
    error = "the picture's first image data chunk is empty";
    return false;
  }
  int channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                             &channels)) {
    error = FailureReason("damaged PNG header");
    return false;
  }
  if (width <= 0 || height <= 0 ||
      !WithinLimits(static_cast<uint32_t>(width), static_cast<uint32_t>(height))) {
    error = SizeBeyondLimit(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    return false;
  }
  return true;
}

bool PngDecoder::Decode(std::span<const uint8_t> bytes, int& width, int& height,
                        std::vector<uint8_t>& rgba, std::string& error) {
  if (!ReadSize(bytes, width, height, error)) return false;
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, PixelsFree> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4));
  if (!pixels) {
    const std::string reason = FailureReason("decode failed");
    // A refused buffer: the compressed data inflates past what the picture's size needs.
    error = reason == "outofmem" ? "picture data is larger than its size allows" : reason;
    return false;
  }
  if (w != width || h != height) {
    error = "picture size changed while decoding";
    return false;
  }
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  rgba.assign(pixels.get(), pixels.get() + count);
  return true;
}

}  // namespace sn
