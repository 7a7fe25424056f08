#pragma once
// PngDecoder: PNG bytes to RGBA8 pixels, within fixed limits, so that a hostile file (a header
// claiming a giant picture, a compressed stream that inflates to gigabytes) costs a bounded
// amount of memory and ends in an error text instead.
//
// Only PNG is read: it is the one picture format the game ships and downloads. The header's
// size is checked before any pixel is decoded, and every buffer the decoder asks for is capped
// at what the largest allowed picture needs.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sn {

class PngDecoder {
 public:
  /// Longest side, in pixels, of a picture that is decoded.
  static constexpr int kMaxSide = 8192;
  /// Most pixels of one picture (2048 x 2048, 16 MB as RGBA8).
  static constexpr int64_t kMaxPixels = int64_t{2048} * 2048;

  /// True when the bytes start with the PNG signature.
  static bool Recognizes(std::span<const uint8_t> bytes);
  /// Reads the picture size from the header alone; false and `error` for bytes that are not a
  /// PNG or a size beyond the limits.
  static bool ReadSize(std::span<const uint8_t> bytes, int& width, int& height, std::string& error);
  /// Decodes the picture into width * height RGBA8 pixels, top row first.
  static bool Decode(std::span<const uint8_t> bytes, int& width, int& height,
                     std::vector<uint8_t>& rgba, std::string& error);
};

}  // namespace sn
