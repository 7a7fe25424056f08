/*
 * Exercises Preferences against a real folder on disk: values are set through one object, then
 * read back through a second one built on the same folder, so a passing check proves the file and
 * not memory. Damaged or half-written files are planted by hand before the object is built. The
 * fixture gives each test name its own folder and empties the shared log capture, which lets tests
 * count warnings exactly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

namespace sn {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest()
      : dir(fs::temp_directory_path() /
            ("sn_prefs_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // A run that was killed skips the destructor, so leftovers are cleared here too.
    fs::remove_all(dir);
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
  }
  ~PreferencesTest() override {
    fs::remove_all(dir);
    // The log is shared by the whole process, so later tests would stay silent without this.
    Log::Get().SetStderrEnabled(true);
  }
  fs::path dir;
};

TEST_F(PreferencesTest, ValuesSurviveAReopen) {
  {
    // The inner scope destroys this object before the second one is built.
    Preferences p(dir);
    EXPECT_FLOAT_EQ(p.GetFloat("MouseSensitivity", 1), 1);  // default when absent
    p.SetFloat("MouseSensitivity", 2.5f);
    p.SetString("CooldownTimeButton42", "2026-12-23T10:00:00Z");
    ASSERT_TRUE(p.Save());
  }
  Preferences again(dir);
  EXPECT_FLOAT_EQ(again.GetFloat("MouseSensitivity"), 2.5f);
  EXPECT_EQ(again.GetString("CooldownTimeButton42"), "2026-12-23T10:00:00Z");
  EXPECT_FALSE(again.HasKey("Other"));
}

TEST_F(PreferencesTest, CorruptFileGivesDefaultsAWarningAndKeepsTheOldBytes) {
  fs::create_directories(dir);
  // The unnamed stream closes at the end of the statement, so the cut-off text is on disk before
  // Preferences reads it.
  std::ofstream(dir / "preferences.json") << "{\"floats\": {\"MouseSens";
  Preferences p(dir);
  EXPECT_FLOAT_EQ(p.GetFloat("MouseSensitivity", 1), 1);
  // An assertion, because the next line indexes the first entry.
  ASSERT_EQ(Log::Get().Captured().size(), 1u);
  EXPECT_EQ(Log::Get().Captured()[0].level, LogLevel::Warning);
  EXPECT_TRUE(fs::exists(dir / "preferences.json.corrupt"));
}

TEST_F(PreferencesTest, WrongTypesAreTreatedAsCorrupt) {
  fs::create_directories(dir);
  // Well-formed JSON, but a string sits where a float belongs.
  std::ofstream(dir / "preferences.json") << R"({"floats": {"A": "x"}, "strings": {}})";
  Preferences p(dir);
  EXPECT_FALSE(p.HasKey("A"));
}

TEST_F(PreferencesTest, InterruptedSaveLeavesThePreviousValues) {
  {
    Preferences p(dir);
    p.SetFloat("MouseSensitivity", 3);
    ASSERT_TRUE(p.Save());
  }
  // A save that died after writing part of its temporary file, before the rename.
  std::ofstream(dir / "preferences.json.tmp") << "{\"floats\": {\"MouseSensitivity\": 9";
  Preferences reopened(dir);
  EXPECT_FLOAT_EQ(reopened.GetFloat("MouseSensitivity"), 3);
  reopened.SetFloat("MouseSensitivity", 4);
  ASSERT_TRUE(reopened.Save());  // the stale temporary file is simply replaced
  EXPECT_FLOAT_EQ(Preferences(dir).GetFloat("MouseSensitivity"), 4);
}

TEST_F(PreferencesTest, ChangesAreWrittenAtTheEndOfTheFrame) {
  Preferences p(dir);
  p.SetFloat("X", 1);
  EXPECT_FALSE(fs::exists(dir / "preferences.json"));
  p.EndFrame();
  EXPECT_FLOAT_EQ(Preferences(dir).GetFloat("X"), 1);
}

TEST_F(PreferencesTest, AFailingSaveIsRetriedWithBackOffNotEveryFrame) {
  Preferences p(dir);
  // A folder where the temporary file goes makes every write fail, as a full disk does.
  fs::create_directories(dir / "preferences.json.tmp");
  // The file inside keeps the folder non-empty, so a plain remove cannot clear it out of the way.
  std::ofstream(dir / "preferences.json.tmp" / "keep") << "x";
  p.SetFloat("Volume", 0.5f);
  for (int frame = 0; frame < 600; ++frame)
    p.EndFrame();
  int warnings = 0;
  // A prefix test that adds 1 for each matching line.
  for (const LogLine& line : Log::Get().Captured())
    warnings += line.text.rfind("Cannot save preferences", 0) == 0;
  // At least one retry must happen within the 600 frames, yet far fewer than one per frame.
  EXPECT_GE(warnings, 2);
  EXPECT_LE(warnings, 6);

  // Once the disk has room again the value reaches the file, and nothing was lost meanwhile.
  fs::remove_all(dir / "preferences.json.tmp");
  for (int frame = 0; frame < 30 * 64 + 1; ++frame)
    p.EndFrame();
  EXPECT_FLOAT_EQ(Preferences(dir).GetFloat("Volume"), 0.5f);
}

TEST_F(PreferencesTest, AHostileFileGivesDefaultsAndIsKept) {
  // A number too large for a double, 200 nested arrays, and valid JSON padded to 2,097,154 bytes.
  const std::string cases[] = {R"({"floats": {"a": 1e400}, "strings": {}})",
                               std::string(200, '[') + std::string(200, ']'),
                               std::string(2 << 20, ' ') + "{}"};
  for (const std::string& text : cases) {
    fs::create_directories(dir);
    std::ofstream(dir / "preferences.json", std::ios::binary) << text;
    Log::Get().ClearCapture();
    Preferences p(dir);
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(Log::Get().Captured().size(), 1u);
    EXPECT_EQ(fs::file_size(dir / "preferences.json.corrupt"), text.size());
    // Removes the kept copy as well, so the next case cannot pass on this one's.
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace sn
