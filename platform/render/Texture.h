#pragma once
// Texture: a picture held as RGBA8 pixels (or its alpha alone) on the CPU, so it exists (and can
// be tested) with no window. The window backend uploads it to the GPU when a scene loads or on
// first use, and again whenever its pixels change (revision()). Rows are stored bottom-up: pixel
// (0, 0) is the lower-left corner, as everywhere else in the engine.
//
// A picture may hold no pixels (hasPixels() false) while its size is known: one read for a run
// that draws nothing (LoadImageSize), or one whose pixels were let go once the GPU had its copy
// (ReleasePixels). Such a picture reads as white and cannot be encoded or changed pixel by pixel;
// SetPixels and LoadImage give it pixels again.
//
// Decoding reads PNG only (PngDecoder), within a size per picture and, for all decoded pictures
// alive at once, a pixel budget (PictureBudget). Bytes that do not decode, or a picture beyond a
// limit, give the default picture, an 8 x 8 magenta and black checker, and a warning in the
// engine log; a decode never fails with a crash or a null texture.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Asset.h"

namespace sn {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Repeat, Clamp };

class Texture : public Asset {
 public:
  /// A 2 x 2 white picture.
  Texture();
  /// A picture of the given size (each at least 1) filled with one colour.
  Texture(int width, int height, Color fill);
  ~Texture() override;
  // A copy would share the GPU cache key and the decoded pixels' budget.
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Decodes PNG bytes. Never null: undecodable bytes give the default picture and a
  /// warning (and the reason in `error` when given).
  static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes,
                                         std::string* error = nullptr);
  /// The default picture shown for bytes that do not decode: an 8 x 8 magenta/black checker.
  static std::shared_ptr<Texture> MakeDefault();

  /// Replaces this picture with the decoded bytes; on failure it becomes the default picture,
  /// a warning is logged and the result is false.
  bool LoadImage(std::span<const uint8_t> bytes, std::string* error = nullptr);
  /// As LoadImage, but only the picture's size is read (from the PNG header) and no pixels are
  /// kept: for runs that never draw. A header that does not read gives the default picture.
  bool LoadImageSize(std::span<const uint8_t> bytes, std::string* error = nullptr);
  /// Lets go of the pixels (once the GPU holds them); the size and revision stay. The window
  /// backend calls it on the const picture it has just uploaded: the pixels are a copy of what
  /// the GPU holds, not part of the picture's value.
  void ReleasePixels() const;
  bool hasPixels() const { return !pixels_.empty(); }
  /// The window backend lets go of the pixels once it has uploaded them (picture files loaded
  /// for a window, font atlases); a run without a window keeps them.
  bool releasePixelsAfterUpload = false;

  const char* kind() const override { return "picture"; }
  size_t heldBytes() const override { return pixels_.capacity(); }
  /// Writes the picture as a PNG file; false (and `error`) when it cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  /// The picture encoded as PNG or JPEG bytes (quality 1-100); empty if encoding failed.
  std::vector<uint8_t> EncodePng() const;
  std::vector<uint8_t> EncodeJpeg(int quality = 90) const;

  int width() const { return width_; }
  int height() const { return height_; }
  /// width * height RGBA8 pixels, bottom row first (empty when !hasPixels()); an alpha-only
  /// picture holds one byte, its alpha, a pixel.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Replaces all pixels (bottom row first); sizes below 1 or a wrong byte count are refused.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);
  /// As SetPixels, for a picture of white pixels of which only the alpha matters (font
  /// atlases): one byte a pixel, here and on the GPU, which draws it as white with that alpha.
  bool SetAlpha(int width, int height, std::vector<uint8_t> alpha);
  bool alphaOnly() const { return alphaOnly_; }
  /// The pixel at (x, y) from the lower-left corner; coordinates are clamped to the picture.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  /// True when this texture holds the default picture because decoding failed.
  bool isDefaultPicture() const { return isDefault_; }

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  /// Build mipmaps on upload (pictures seen at a distance: walls, floors).
  bool mipmaps = true;

  /// A process-unique number for this texture (GPU caches key by it, never by address).
  uint64_t id() const { return id_; }
  /// Grows whenever the pixels change.
  uint64_t revision() const { return revision_; }

 private:
  void BecomeDefault();
  void ReleaseBudget() const;
  size_t channels() const { return alphaOnly_ ? 1 : 4; }
  bool TakePixels(int width, int height, std::vector<uint8_t> bytes, bool alphaOnly);
  /// The pixels as RGBA8 rows from the top, as picture files store them.
  std::vector<uint8_t> TopDownRgba() const;
  int width_ = 0;
  int height_ = 0;
  mutable std::vector<uint8_t> pixels_;  // let go of by ReleasePixels
  bool isDefault_ = false;
  bool alphaOnly_ = false;
  mutable int64_t budgetPixels_ = 0;  ///< decoded pixels counted in the PictureBudget
  uint64_t id_;
  uint64_t revision_ = 1;
};

}  // namespace sn
