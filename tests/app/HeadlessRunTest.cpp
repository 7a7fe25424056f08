// Runs the real executable headless on the demo scene with an input script and reads back its
// exit status, log and dump.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest()
      : dir(fs::temp_directory_path() /
            ("sn_headless_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~HeadlessRunTest() override { fs::remove_all(dir); }

  int Run(const std::string& args) {
    const std::string cmd = std::string(SN_GAME_EXE) + " --headless --data-dir " + dir.string() +
                            " --log " + (dir / "run.log").string() + " " + args + " 2>" +
                            (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(HeadlessRunTest, DemoSceneRunsTheScriptAndShowsItInLogAndDump) {
  const std::string script = std::string(SN_SOURCE_DIR) + "/assets/scripts/demo.txt";
  ASSERT_EQ(Run("--scene Demo --input " + script + " --dump " + (dir / "dump.json").string()), 0)
      << Read("stderr.txt");
  const std::string log = Read("run.log");
  EXPECT_NE(log.find("[Info] DemoProbe Awake (context: Probe (DemoProbe))"), std::string::npos);
  EXPECT_NE(log.find("[Info] DemoProbe Start at frame 1"), std::string::npos);
  // "press" at 0.6 s lands in frame 37's after-frame step; the probe sees it in frame 38.
  EXPECT_NE(log.find("[Info] Action pressed at frame 38"), std::string::npos) << log;
  EXPECT_NE(log.find("[Info] Action pressed at frame 50"), std::string::npos) << log;

  const auto dump = nlohmann::json::parse(Read("dump.json"));
  EXPECT_EQ(dump["scene"], "Demo");
  EXPECT_EQ(dump["frameCount"], 61);  // "quit" at 1.0 s ends frame 61
  const auto& probe = dump["objects"][1];
  EXPECT_EQ(probe["name"], "Probe");
  EXPECT_NEAR(probe["position"][0].get<double>(), 1.0, 1e-3);  // 0.5 s at 2 units/s
  EXPECT_EQ(probe["components"][0]["fields"]["presses"], 2);
}

TEST_F(HeadlessRunTest, SameSeedAndScriptGiveTheSameDump) {
  const std::string script = std::string(SN_SOURCE_DIR) + "/assets/scripts/demo.txt";
  ASSERT_EQ(Run("--scene Demo --seed 5 --input " + script + " --dump " + (dir / "a.json").string()),
            0);
  ASSERT_EQ(Run("--scene Demo --seed 5 --input " + script + " --dump " + (dir / "b.json").string()),
            0);
  EXPECT_EQ(Read("a.json"), Read("b.json"));
}

TEST_F(HeadlessRunTest, FailuresGiveNonZeroStatusAndAClearMessage) {
  EXPECT_EQ(Run("--frames nope"), 2);
  EXPECT_NE(Read("stderr.txt").find("--frames needs a whole number"), std::string::npos);
  EXPECT_EQ(Run("--scene Nowhere --frames 1"), 3);
  EXPECT_NE(Read("run.log").find("Scene 'Nowhere' is not in the scene list"), std::string::npos);
  std::ofstream(dir / "bad.txt") << "0 key down W\n1 jump\n";
  EXPECT_EQ(Run("--scene Demo --input " + (dir / "bad.txt").string()), 2);
  EXPECT_NE(Read("run.log").find("line 2: unknown command 'jump'"), std::string::npos);
}

TEST_F(HeadlessRunTest, FramesAndSecondsLimitTheRun) {
  ASSERT_EQ(Run("--scene Demo --frames 7 --dump " + (dir / "f.json").string()), 0);
  EXPECT_EQ(nlohmann::json::parse(Read("f.json"))["frameCount"], 7);
  ASSERT_EQ(Run("--scene Demo --seconds 0.5 --frame-dt 0.1 --dump " + (dir / "s.json").string()),
            0);
  EXPECT_EQ(nlohmann::json::parse(Read("s.json"))["frameCount"], 5);
}

}  // namespace
