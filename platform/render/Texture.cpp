/*
 * Holds a picture's pixels through loading, editing, release and encoding. The loaders, SetPixels
 * and SetAlpha replace size, pixels and flags together and raise the revision, by which a GPU copy
 * is known to be out of date. Budget taken by a decode is remembered in budgetPixels_ and handed
 * back before the pixels are replaced, released or destroyed. Encoders share TopDownRgba, which
 * turns the bottom-up rows back into file order.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/core/Log.h"

#include "platform/render/PictureBudget.h"
#include "platform/render/PngDecoder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace sn {

namespace {

// Atomic, so textures made on several threads still get distinct numbers.
uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Adding a half rounds to the nearest byte instead of cutting off: 0.5 gives 127.5, then 128.
// Values outside 0 to 1 are clamped first.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture() : Texture(2, 2, Color{}) {}

Texture::Texture(int width, int height, Color fill) : id_(NextTextureId()) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  const uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4)
    std::memcpy(&pixels_[i], px, 4);
}

Texture::~Texture() {
  ReleaseBudget();
}

// Zeroing the count makes a repeated call release nothing, so the destructor can follow
// ReleasePixels without returning the same pixels twice. It is const, with a mutable count,
// because ReleasePixels is.
void Texture::ReleaseBudget() const {
  PictureBudget::Get().Release(budgetPixels_);
  budgetPixels_ = 0;
}

// LoadImage's result can be dropped here: on failure it has already turned the texture into the
// default picture and filled in the error.
std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes, std::string* error) {
  auto texture = std::make_shared<Texture>();
  texture->LoadImage(bytes, error);
  return texture;
}

std::shared_ptr<Texture> Texture::MakeDefault() {
  auto texture = std::make_shared<Texture>();
  texture->BecomeDefault();
  return texture;
}

void Texture::BecomeDefault() {
  constexpr int kSide = 8;
  ReleaseBudget();
  width_ = kSide;
  height_ = kSide;
  pixels_.assign(kSide * kSide * 4, 0);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &pixels_[static_cast<size_t>((y * kSide + x) * 4)];
      // Integer halves make squares of 2 x 2 pixels: (0, 0) and (1, 1) are magenta, (2, 0) is
      // black, (2, 2) magenta again.
      const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  }
  filter = TextureFilter::Point;
  isDefault_ = true;
  alphaOnly_ = false;
  ++revision_;
}

bool Texture::LoadImage(std::span<const uint8_t> bytes, std::string* error) {
  std::string reason;
  int w = 0, h = 0;
  std::vector<uint8_t> topDown;
  ReleaseBudget();  // the pixels held so far are replaced either way
  // The order matters: the header gives the size, the budget is reserved for it, and only then is
  // the picture decoded, so one that doesn't fit costs no decoding.
  bool ok = PngDecoder::ReadSize(bytes, w, h, reason);
  const int64_t pixels = int64_t{w} * h;
  if (ok && !PictureBudget::Get().TryReserve(pixels)) {
    reason = "the pictures already loaded fill the budget of " +
             std::to_string(PictureBudget::Get().limit()) + " pixels";
    ok = false;
  }
  if (ok && !PngDecoder::Decode(bytes, w, h, topDown, reason)) {
    // budgetPixels_ is not set yet, so no later ReleaseBudget would return this reservation.
    PictureBudget::Get().Release(pixels);
    ok = false;
  }
  if (!ok) {
    Log::Warning("Texture: cannot decode picture (" + reason + "); using the default picture",
                 path());
    if (error) *error = reason;
    BecomeDefault();
    return false;
  }
  budgetPixels_ = pixels;
  width_ = w;
  height_ = h;
  // The file's first row is the top; ours is the bottom.
  const size_t row = static_cast<size_t>(w) * 4;
  // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 then 1 and 3 change places,
  // and row 2 stays.
  for (int y = 0; y < h / 2; ++y) {
    const auto top = topDown.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * row);
    const auto bottom =
        topDown.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row);
    std::swap_ranges(top, top + static_cast<ptrdiff_t>(row), bottom);
  }
  pixels_ = std::move(topDown);
  isDefault_ = false;
  alphaOnly_ = false;
  ++revision_;
  return true;
}

bool Texture::LoadImageSize(std::span<const uint8_t> bytes, std::string* error) {
  std::string reason;
  int w = 0, h = 0;
  ReleaseBudget();
  if (!PngDecoder::ReadSize(bytes, w, h, reason)) {
    Log::Warning("Texture: cannot read picture (" + reason + "); using the default picture",
                 path());
    if (error) *error = reason;
    BecomeDefault();
    return false;
  }
  width_ = w;
  height_ = h;
  // Frees the old pixels, which no longer match the size just set; hasPixels() is false from here
  // on.
  std::vector<uint8_t>().swap(pixels_);
  isDefault_ = false;
  alphaOnly_ = false;
  ++revision_;
  return true;
}

// The revision is left alone: the picture has not changed, and a new number would ask for an
// upload with no pixels to send. The swap also gives up the capacity, which heldBytes counts.
void Texture::ReleasePixels() const {
  ReleaseBudget();
  std::vector<uint8_t>().swap(pixels_);
}

namespace {

// Callback for stb_image_write, which may deliver the file in several pieces; each is added to the
// vector passed as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Needs pixels, so callers check hasPixels() first. Row y goes to row height - 1 - y: of 4 rows,
// the bottom one (0) becomes the last (3).
std::vector<uint8_t> Texture::TopDownRgba() const {
  const size_t w = static_cast<size_t>(width_), row = w * 4;
  // Filling with 255 makes alpha-only pictures white, so the loop below writes just every fourth
  // byte.
  std::vector<uint8_t> topDown(row * static_cast<size_t>(height_), 255);
  for (size_t y = 0; y < static_cast<size_t>(height_); ++y) {
    uint8_t* to = &topDown[(static_cast<size_t>(height_) - 1 - y) * row];
    if (!alphaOnly_) {
      std::memcpy(to, &pixels_[y * row], row);
      continue;
    }
    for (size_t x = 0; x < w; ++x)
      to[x * 4 + 3] = pixels_[y * w + x];
  }
  return topDown;
}

std::vector<uint8_t> Texture::EncodePng() const {
  std::vector<uint8_t> out;
  if (!hasPixels()) return out;
  const std::vector<uint8_t> topDown = TopDownRgba();
  if (!stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, topDown.data(), width_ * 4)) {
    // Drops what was written before the failure, so callers see an empty result and not part of a
    // file.
    out.clear();
  }
  return out;
}

// JPEG has no alpha channel, so transparency is lost and an alpha-only picture comes out plain
// white.
std::vector<uint8_t> Texture::EncodeJpeg(int quality) const {
  std::vector<uint8_t> out;
  if (!hasPixels()) return out;
  const std::vector<uint8_t> topDown = TopDownRgba();
  if (!stbi_write_jpg_to_func(AppendBytes, &out, width_, height_, 4, topDown.data(),
                              std::clamp(quality, 1, 100))) {
    out.clear();
  }
  return out;
}

bool Texture::SavePng(const std::filesystem::path& file, std::string* error) const {
  if (!hasPixels()) {
    if (error) *error = "the picture holds no pixels (only its size was read)";
    return false;
  }
  const size_t row = static_cast<size_t>(width_) * 4;
  const std::vector<uint8_t> topDown = TopDownRgba();
  if (!stbi_write_png(file.string().c_str(), width_, height_, 4, topDown.data(),
                      static_cast<int>(row))) {
    if (error) *error = "cannot write '" + file.string() + "'";
    return false;
  }
  return true;
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  return TakePixels(width, height, std::move(rgba), false);
}

bool Texture::SetAlpha(int width, int height, std::vector<uint8_t> alpha) {
  return TakePixels(width, height, std::move(alpha), true);
}

bool Texture::TakePixels(int width, int height, std::vector<uint8_t> bytes, bool alphaOnly) {
  const size_t channels = alphaOnly ? 1 : 4;
  // Checked before anything changes, so a refused call leaves the picture as it was. A 4 x 4
  // picture needs 64 bytes, or 16 when alpha-only.
  if (width < 1 || height < 1 ||
      bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * channels) {
    return false;
  }
  // Pixels handed in by a caller don't count against the decode budget, so the old reservation is
  // returned and no new one made.
  ReleaseBudget();
  width_ = width;
  height_ = height;
  pixels_ = std::move(bytes);
  isDefault_ = false;
  alphaOnly_ = alphaOnly;
  ++revision_;
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  if (!hasPixels()) return Color{};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Pixel index times bytes per pixel: in a picture 4 wide, (1, 2) is pixel 9, at byte 36 in RGBA
  // and byte 9 when alpha-only.
  const size_t at = static_cast<size_t>(y * width_ + x) * channels();
  if (alphaOnly_) return Color{1, 1, 1, pixels_[at] / 255.0f};
  const uint8_t* p = &pixels_[at];
  return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  // Unlike GetPixel, points outside are ignored, not clamped, so drawing past an edge doesn't
  // smear the border. The pixel check is needed because the size outlives released pixels.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !hasPixels()) return;
  const size_t at = static_cast<size_t>(y * width_ + x) * channels();
  if (alphaOnly_) {
    pixels_[at] = ToByte(c.a);  // the colour of an alpha-only picture is white
    ++revision_;
    return;
  }
  uint8_t* p = &pixels_[at];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  // Raised on each call, even when the colour is the same; for many pixels, SetPixels raises it
  // once.
  ++revision_;
}

}  // namespace sn
