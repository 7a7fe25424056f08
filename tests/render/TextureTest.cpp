#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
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

bool IsCheckerDefault(const Texture& t) {
  return t.isDefaultPicture() && t.width() == 8 && t.height() == 8 &&
         t.GetPixel(0, 0) == Color{1, 0, 1, 1} && t.GetPixel(2, 0) == Color{0, 0, 0, 1};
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

TEST(Texture, JpegDecodesToItsSizeWithColoursClose) {
  auto big = std::make_shared<Texture>(32, 16, Color{0.9f, 0.2f, 0.1f, 1});
  const std::vector<uint8_t> jpg = big->EncodeJpeg(95);
  ASSERT_GT(jpg.size(), 2u);
  ASSERT_EQ(jpg[0], 0xFF);  // a JPEG start-of-image marker
  ASSERT_EQ(jpg[1], 0xD8);
  std::shared_ptr<Texture> t = Texture::Decode(jpg);
  EXPECT_FALSE(t->isDefaultPicture());
  EXPECT_EQ(t->width(), 32);
  EXPECT_EQ(t->height(), 16);
  const Color c = t->GetPixel(10, 10);
  EXPECT_NEAR(c.r, 0.9f, 0.05f);
  EXPECT_NEAR(c.g, 0.2f, 0.05f);
  EXPECT_NEAR(c.b, 0.1f, 0.05f);
}

TEST(Texture, UndecodableBytesGiveTheDefaultPictureAndAWarning) {
  std::vector<uint8_t> truncated = Corners()->EncodePng();
  truncated.resize(truncated.size() / 2);
  // A PNG header claiming a gigantic picture, with no data behind it.
  std::vector<uint8_t> hugeHeader = Corners()->EncodePng();
  hugeHeader[16] = 0x7F;  // width, most significant byte
  hugeHeader.resize(40);
  const std::vector<std::vector<uint8_t>> cases = {
      {}, {0x00}, {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, truncated, hugeHeader};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Log::Get().ClearCapture();
    std::string error;
    std::shared_ptr<Texture> t = Texture::Decode(cases[i], &error);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(IsCheckerDefault(*t));
    EXPECT_FALSE(error.empty());
    ASSERT_FALSE(Log::Get().Captured().empty());
    EXPECT_EQ(Log::Get().Captured().back().level, LogLevel::Warning);
  }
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

}  // namespace
}  // namespace sn
