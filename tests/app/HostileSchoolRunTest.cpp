// Runs the real executable on a damaged copy of the School: a bad asset is a warning and the game
// runs on; a scene file that cannot be read ends the run with status 3 and a message naming it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Changes the first match only. A missing text fails the test, so a School file whose wording has
// changed cannot leave the damage out unnoticed.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

class HostileSchoolRunTest : public ::testing::Test {
 protected:
  // An assets folder of links to the real one, with a School.json of the test's own.
  HostileSchoolRunTest()
      : dir(fs::temp_directory_path() /
            ("sn_hostile_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    const fs::path real = fs::path(SN_SOURCE_DIR) / "assets";
    fs::remove_all(dir);
    fs::create_directories(dir / "assets/scenes");
    // Whole folders are linked, except scenes, which must be a real folder: written through a
    // link, the test's School.json would land in the shipped assets.
    for (const auto& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), dir / "assets" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(real / "scenes")) {
      if (entry.path().filename() != "School.json")
        fs::create_symlink(entry.path(), dir / "assets/scenes" / entry.path().filename());
    }
    school = ReadText(real / "scenes/School.json");
  }
  // remove_all deletes the links themselves and does not follow them, so the real assets stay.
  ~HostileSchoolRunTest() override { fs::remove_all(dir); }

  // Writes the scene text, then runs 30 headless frames. SN_ASSETS is set for this one command
  // only, and the error output is dropped because the tests read the log.
  int RunSchool(const std::string& schoolText) {
    std::ofstream(dir / "assets/scenes/School.json", std::ios::binary) << schoolText;
    const std::string cmd = "SN_ASSETS=" + (dir / "assets").string() + " " + SN_GAME_EXE +
                            " --headless --scene School --frames 30 --data-dir " +
                            (dir / "data").string() + " --log " + (dir / "run.log").string() +
                            " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Log() { return ReadText(dir / "run.log"); }

  fs::path dir;
  std::string school;
};

TEST_F(HostileSchoolRunTest, AFolderForAPictureOrASoundIsAWarningAndTheGameRunsOn) {
  // Both paths now name folders that exist, so opening them meets a directory rather than a
  // missing file.
  ReplaceOnce(school, R"("sprite": "textures/notebook_1_red.png")", R"("sprite": "textures/")");
  ReplaceOnce(school, R"("clip": "sounds/music/school_loop.wav")", R"("clip": "sounds/")");
  ASSERT_EQ(RunSchool(school), 0) << Log();
  EXPECT_NE(Log().find("textures/: not a regular file; left empty"), std::string::npos) << Log();
  EXPECT_NE(Log().find("sounds/: not a regular file; left empty"), std::string::npos) << Log();
}

TEST_F(HostileSchoolRunTest, ANumberBeyondADoubleEndsTheRunWithStatusThreeAndTheFile) {
  // 1e400 is well-formed JSON but beyond the largest double, about 1.8e308, so the parser itself
  // fails.
  ReplaceOnce(school, R"("objects": [)", R"("objects": [1e400, )");
  ASSERT_EQ(RunSchool(school), 3) << Log();
  EXPECT_NE(Log().find("scenes/School.json: [json.exception.out_of_range.406] number overflow"),
            std::string::npos)
      << Log();
}

}  // namespace
