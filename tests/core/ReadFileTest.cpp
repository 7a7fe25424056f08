/*
 * Checks reading a whole file as bytes or text under a size cap, and the refusal of anything that
 * is not a regular file within that cap. The fixture builds a fresh folder with a ten-byte file,
 * an empty file and a subfolder before each test, and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/ReadFile.h"

namespace sn {
namespace {

namespace fs = std::filesystem;

class ReadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: ctest runs the tests of this fixture side by side.
    dir_ = fs::temp_directory_path() /
           ("sn_read_file_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short may have left its folder behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "ten.bin", std::ios::binary) << "0123456789";
    std::ofstream(dir_ / "empty.bin", std::ios::binary);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ReadFileTest, ReadsWholeFileUpToTheCap) {
  std::string error;
  // The cap is inclusive: ten bytes pass a cap of 10, and the cases below refuse them at 9.
  const auto bytes = ReadFileBytes(dir_ / "ten.bin", 10, error);
  ASSERT_TRUE(bytes) << error;
  EXPECT_EQ(bytes->size(), 10u);
  EXPECT_EQ((*bytes)[9], '9');
  const auto text = ReadFileText(dir_ / "ten.bin", 100, error);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "0123456789");
  // An empty file is a success with empty content even at a cap of 0, distinct from the empty
  // optional of a failure.
  const auto empty = ReadFileText(dir_ / "empty.bin", 0, error);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST_F(ReadFileTest, RefusesWhatIsNotASmallRegularFile) {
  struct Case {
    fs::path path;
    uint64_t cap;
    std::string error;
  };
  const Case cases[] = {
      {dir_ / "folder", 100, "folder: not a regular file"},
      {dir_ / "missing.bin", 100, "missing.bin: no such file"},
      {dir_ / "ten.bin", 9, "ten.bin: 10 bytes, more than the 9 allowed"},
      {"/dev/zero", 100, "/dev/zero: not a regular file"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadFileBytes(c.path, c.cap, error)) << c.path;
    // Only the end of the message is compared, because the temporary folder in front of it differs
    // between machines.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(ReadFileText(c.path, c.cap, error)) << c.path;
  }
}

}  // namespace
}  // namespace sn
