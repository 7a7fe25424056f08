#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/PictureBudget.h"
#include "platform/render/Texture.h"

namespace sn {
namespace {

// A 3 x 2 picture with a distinct colour in each corner, bottom row first.
std::shared_ptr<Texture> Corners() {
  auto t = std::make_shared<Texture>(3, 2, Color{0, 0, 0, 1});
  t->SetPixel(0, 0, {1, 0, 0, 1});  // lower left: red
  t->SetPixel(2, 0, {0, 1, 0, 1});  // lower right: green
  t->SetPixel(0, 1, {0, 0, 1, 1});  // upper left: blue
  t->SetPixel(2, 1, {1, 1, 1, 0.5f});
  return t;
}

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// A PNG whose header claims another size (the decoder reads the size before any pixel).
std::vector<uint8_t> WithPngSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = uint8_t(width >> (24 - 8 * i));
    png[20 + i] = uint8_t(height >> (24 - 8 * i));
  }
  return png;
}

std::vector<uint8_t> ReadRegression(const std::string& name) {
  std::ifstream in(std::string(SN_SOURCE_DIR) + "/fuzz/corpus/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsCheckerDefault(const Texture& t) {
  return t.isDefaultPicture() && t.width() == 8 && t.height() == 8 &&
         t.GetPixel(0, 0) == Color{1, 0, 1, 1} && t.GetPixel(2, 0) == Color{0, 0, 0, 1};
}

// A picture read for a run that draws nothing, or let go after its upload, keeps its size and
// holds no pixels: it reads as white, refuses to encode or be saved, and ignores SetPixel;
// SetPixels gives it pixels again. A header that does not read still gives the default picture.
TEST(Texture, PictureWithoutPixelsKeepsItsSizeAndStaysSafe) {
  const std::vector<uint8_t> png = Corners()->EncodePng();
  Texture sized;
  ASSERT_TRUE(sized.LoadImageSize(png));
  Texture released;
  ASSERT_TRUE(released.LoadImage(png));
  released.ReleasePixels();
  for (Texture* t : {&sized, &released}) {
    EXPECT_FALSE(t->hasPixels());
    EXPECT_EQ(t->heldBytes(), 0u);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(0, 0), Color{});
    t->SetPixel(0, 0, {1, 0, 0, 1});
    EXPECT_TRUE(t->EncodePng().empty());
    std::string error;
    EXPECT_FALSE(t->SavePng(std::filesystem::temp_directory_path() / "no-pixels.png", &error));
    EXPECT_NE(error.find("no pixels"), std::string::npos);
    EXPECT_TRUE(t->SetPixels(1, 1, {1, 2, 3, 4}));
    EXPECT_TRUE(t->hasPixels());
  }
  Log::Get().SetStderrEnabled(false);
  Texture broken;
  EXPECT_FALSE(broken.LoadImageSize(Bytes("not a picture")));
  Log::Get().SetStderrEnabled(true);
  EXPECT_TRUE(IsCheckerDefault(broken));
}

TEST(Texture, PngRoundTripKeepsSizeOrientationAndAlpha) {
  const std::vector<uint8_t> png = Corners()->EncodePng();
  ASSERT_FALSE(png.empty());
  std::shared_ptr<Texture> t = Texture::Decode(png);
  EXPECT_FALSE(t->isDefaultPicture());
  ASSERT_EQ(t->width(), 3);
  ASSERT_EQ(t->height(), 2);
  EXPECT_EQ(t->GetPixel(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(t->GetPixel(2, 0), (Color{0, 1, 0, 1}));
  EXPECT_EQ(t->GetPixel(0, 1), (Color{0, 0, 1, 1}));
  EXPECT_NEAR(t->GetPixel(2, 1).a, 0.5f, 0.01f);
}

TEST(Texture, UndecodableBytesGiveTheDefaultPictureAndAWarning) {
  std::vector<uint8_t> truncated = Corners()->EncodePng();
  truncated.resize(truncated.size() / 2);
  // A PNG header claiming a gigantic picture, with no data behind it.
  std::vector<uint8_t> hugeHeader = Corners()->EncodePng();
  hugeHeader[16] = 0x7F;  // width, most significant byte
  hugeHeader.resize(40);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* reason;  // part of the error text
  };
  const std::vector<Case> cases = {
      {{}, "no bytes"},
      {{0x00}, "not a PNG"},
      {{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
      {truncated, ""},
      {hugeHeader, "beyond the limit"},
      // Only PNG is read: a JPEG and a 19-byte PNM header claiming 15680 x 9211 are refused.
      {Corners()->EncodeJpeg(90), "not a PNG"},
      {Bytes("P6\n15680 9211\n255\n\x01"), "not a PNG"},
      // Within the longest side but beyond the pixels of one picture.
      {WithPngSize(Corners()->EncodePng(), 4096, 4096), "beyond the limit"},
      // A 64 KB stream that inflates to 64 MB behind a 16 x 16 header.
      {ReadRegression("PictureFuzz/inflate_bomb.png"), "larger than its size allows"},
      // Found by fuzzing: the decoder copied an empty first data chunk into no buffer.
      {ReadRegression("PictureFuzz/empty_first_image_data.png"), "chunk is empty"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Log::Get().ClearCapture();
    std::string error;
    std::shared_ptr<Texture> t = Texture::Decode(cases[i].bytes, &error);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(IsCheckerDefault(*t));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(cases[i].reason), std::string::npos) << error;
    ASSERT_FALSE(Log::Get().Captured().empty());
    EXPECT_EQ(Log::Get().Captured().back().level, LogLevel::Warning);
  }
}

// The decoded pixels of all live pictures share one budget: a picture that does not fit shows
// the default picture, and a picture's pixels come back to the budget when it goes away.
TEST(Texture, PicturesBeyondTheSharedBudgetShowTheDefaultPicture) {
  PictureBudget& budget = PictureBudget::Get();
  const int64_t oldLimit = budget.limit();
  budget.SetLimit(budget.inUse() + 64 * 64 + 10);
  const std::vector<uint8_t> png = Texture(64, 64, Color{0, 1, 0, 1}).EncodePng();
  {
    std::shared_ptr<Texture> first = Texture::Decode(png);
    EXPECT_FALSE(first->isDefaultPicture());
    std::string error;
    std::shared_ptr<Texture> second = Texture::Decode(png, &error);
    EXPECT_TRUE(IsCheckerDefault(*second));
    EXPECT_NE(error.find("budget"), std::string::npos) << error;
    EXPECT_TRUE(first->LoadImage(png));  // replacing its own pixels fits again
  }
  EXPECT_FALSE(Texture::Decode(png)->isDefaultPicture());
  budget.SetLimit(oldLimit);
}

TEST(Texture, LoadImageIntoAnExistingTextureReplacesItAndBumpsTheRevision) {
  Texture t;  // 2 x 2 white, as a freshly created picture
  const uint64_t before = t.revision();
  EXPECT_TRUE(t.LoadImage(Corners()->EncodePng()));
  EXPECT_EQ(t.width(), 3);
  EXPECT_GT(t.revision(), before);
  const uint64_t loaded = t.revision();
  const std::vector<uint8_t> garbage = {1, 2, 3, 4};
  EXPECT_FALSE(t.LoadImage(garbage));
  EXPECT_TRUE(IsCheckerDefault(t));
  EXPECT_GT(t.revision(), loaded);
}

TEST(Texture, SavePngWritesAFileThatDecodesBack) {
  const auto file = std::filesystem::temp_directory_path() / "sn_texture_test.png";
  std::string error;
  ASSERT_TRUE(Corners()->SavePng(file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::shared_ptr<Texture> t = Texture::Decode(bytes);
  EXPECT_EQ(t->GetPixel(0, 1), (Color{0, 0, 1, 1}));
  std::filesystem::remove(file);
  EXPECT_FALSE(Corners()->SavePng("/nonexistent-dir/x.png", &error));
}

TEST(Texture, SetPixelsRefusesAWrongByteCount) {
  Texture t;
  EXPECT_FALSE(t.SetPixels(2, 2, std::vector<uint8_t>(15)));
  EXPECT_FALSE(t.SetPixels(0, 2, {}));
  EXPECT_TRUE(t.SetPixels(1, 1, {10, 20, 30, 40}));
  EXPECT_EQ(t.width(), 1);
}

// An alpha-only picture (one byte a pixel) reads, changes and encodes as white pixels with that
// alpha, rows bottom-up like any picture; full pixels make it an ordinary picture again.
TEST(Texture, AlphaOnlyPicturesReadAsWhiteWithTheirAlpha) {
  Texture t;
  EXPECT_FALSE(t.SetAlpha(2, 2, std::vector<uint8_t>(16))) << "four bytes a pixel is not alpha";
  EXPECT_FALSE(t.alphaOnly());
  ASSERT_TRUE(t.SetAlpha(2, 1, {0, 255}));
  EXPECT_TRUE(t.alphaOnly());
  EXPECT_EQ(t.GetPixel(0, 0), (Color{1, 1, 1, 0}));
  EXPECT_EQ(t.GetPixel(1, 0), (Color{1, 1, 1, 1}));
  t.SetPixel(0, 0, Color{1, 0, 0, 0.5f});
  EXPECT_NEAR(t.GetPixel(0, 0).a, 0.5f, 0.01f);
  EXPECT_EQ(t.GetPixel(0, 0).g, 1.0f) << "an alpha-only picture stays white";
  ASSERT_TRUE(t.SetAlpha(1, 2, {10, 200}));  // bottom row first
  const std::shared_ptr<Texture> back = Texture::Decode(t.EncodePng());
  ASSERT_EQ(back->height(), 2);
  EXPECT_FALSE(back->alphaOnly());
  EXPECT_EQ(back->GetPixel(0, 1), (Color{1, 1, 1, 200 / 255.0f}));
  EXPECT_EQ(back->GetPixel(0, 0).a, 10 / 255.0f);
  ASSERT_TRUE(t.SetPixels(1, 1, {10, 20, 30, 40}));
  EXPECT_FALSE(t.alphaOnly());
  EXPECT_NEAR(t.GetPixel(0, 0).g, 20 / 255.0f, 1e-6f);
}

}  // namespace
}  // namespace sn
