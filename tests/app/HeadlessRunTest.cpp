// Runs the real executable headless on the demo scene with an input script and reads back its
// exit status, log and dump.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own in the system's temporary directory, named after the test,
// so tests with different names do not share files. The log, the error output, scripts and dumps
// go there, and Read fetches them by file name after a run.
class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest()
      : dir(fs::temp_directory_path() /
            ("sn_headless_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // Cleared before use as well as afterwards, because a run that was cut off never reaches the
    // destructor and its old files could be read as new results.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~HeadlessRunTest() override { fs::remove_all(dir); }

  // Differs from RunGame only by the headless option in front; returns the same exit status.
  int Run(const std::string& args) { return RunGame("--headless " + args); }
  // The executable as it is started for players: in a window.
  int RunGame(const std::string& args) {
    // The line goes through the shell, which splits args into words. That is how '' in a test
    // reaches the program as an empty argument, and why args must already be quoted as the shell
    // needs it. The error output is redirected to stderr.txt, which the shell empties at each run.
    const std::string cmd = std::string(SN_GAME_EXE) + " --data-dir " + dir.string() + " --log " +
                            (dir / "run.log").string() + " " + args + " 2>" +
                            (dir / "stderr.txt").string();
    // std::system returns a wait status, not the exit code, so the code has to be unpacked. The
    // result is -1 when the command did not exit normally, a value no test here expects.
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A file that cannot be opened reads as an empty string, so a search for a message in it fails
  // the expectation instead of throwing.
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
  // Stops the test on failure, since the checks below need the log and the dump of a finished run.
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
  // The count agrees with the two presses logged above, at frames 38 and 50.
  EXPECT_EQ(probe["components"][0]["fields"]["presses"], 2);
}

TEST_F(HeadlessRunTest, SameSeedAndScriptGiveTheSameDump) {
  const std::string script = std::string(SN_SOURCE_DIR) + "/assets/scripts/demo.txt";
  ASSERT_EQ(Run("--scene Demo --seed 5 --input " + script + " --dump " + (dir / "a.json").string()),
            0);
  ASSERT_EQ(Run("--scene Demo --seed 5 --input " + script + " --dump " + (dir / "b.json").string()),
            0);
  // Compares the raw text, not parsed JSON, so the order of entries and the way numbers are
  // written must repeat too. Anything that differs between runs, such as the clock or the dump's
  // own path, would break this if it were dumped.
  EXPECT_EQ(Read("a.json"), Read("b.json"));
}

TEST_F(HeadlessRunTest, FailuresGiveTheirExitStatusAndAClearMessage) {
  // Both scripts start with a valid line and fail on the second, so the message must give the
  // right line number.
  std::ofstream(dir / "bad.txt") << "0 key down W\n1 jump\n";
  std::ofstream(dir / "nan.txt") << "0 key down W\nnan key up W\n";
  fs::create_directories(dir / "folder");
  // The folder "none" is not created, so the dump has nowhere to go.
  const std::string out = " --dump " + (dir / "none" / "d.json").string();
  // Names the output that must hold the message: rejected options are reported on the error
  // stream, the later failures in the log.
  struct Case {
    std::string args;
    int status;
    const char* file;
    const char* message;
  };
  // Status 2 covers bad options and bad scripts, 3 a scene that is not found, 4 a failed
  // screenshot and 5 a dump that cannot be written.
  const Case cases[] = {
      {"--frames nope", 2, "stderr.txt", "--frames needs a whole number"},
      {"--scene '' --frames 1", 2, "stderr.txt", "--scene needs a value, got an empty one"},
      {"--scene Demo --frame-dt nan", 2, "stderr.txt", "--frame-dt needs a number of seconds"},
      {"--scene Nowhere --frames 1", 3, "run.log", "Scene 'Nowhere' is not in the scene list"},
      {"--scene Demo --input " + (dir / "bad.txt").string(), 2, "run.log",
       "line 2: unknown command 'jump'"},
      {"--scene Demo --input " + (dir / "nan.txt").string(), 2, "run.log",
       "line 2: expected a time in seconds"},
      {"--scene Demo --input " + (dir / "folder").string(), 2, "run.log", "not a regular file"},
      {"--scene Demo --frames 2" + out, 5, "run.log", "Cannot write the dump"},
      {"--scene Demo --frames 2 --screenshot " + (dir / "s.png").string(), 4, "run.log",
       "Screenshot"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), c.status) << c.args;
    EXPECT_NE(Read(c.file).find(c.message), std::string::npos) << c.args << "\n" << Read(c.file);
  }
}

TEST_F(HeadlessRunTest, APressOfAButtonNoControlRegistersWarnsOncePerName) {
  // Jmup is pressed twice, at 0.1 and 0.3, Fly once, and Action is a button the demo does
  // register.
  std::ofstream(dir / "press.txt") << "0 press Action\n0.1 press Jmup\n0.2 release Jmup\n"
                                      "0.3 press Jmup\n0.4 press Fly\n0.5 quit\n";
  ASSERT_EQ(Run("--scene Demo --input " + (dir / "press.txt").string()), 0);
  const std::string log = Read("run.log");
  // Counts matches by searching again one character past the last one found.
  const auto count = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("[Warning] line 2: press 'Jmup': no control registers this virtual button"), 1u)
      << log;
  EXPECT_EQ(count("press 'Fly'"), 1u);
  EXPECT_EQ(count("press 'Action'"), 0u);
}

TEST_F(HeadlessRunTest, FramesAndSecondsLimitTheRun) {
  ASSERT_EQ(Run("--scene Demo --frames 7 --dump " + (dir / "f.json").string()), 0);
  EXPECT_EQ(nlohmann::json::parse(Read("f.json"))["frameCount"], 7);
  // 0.5 s in steps of 0.1 s makes 5 frames.
  ASSERT_EQ(Run("--scene Demo --seconds 0.5 --frame-dt 0.1 --dump " + (dir / "s.json").string()),
            0);
  EXPECT_EQ(nlohmann::json::parse(Read("s.json"))["frameCount"], 5);
}

// A headless School reads its pictures' sizes only (it never draws them) and keeps its sounds at
// their files' rate; the log says what each kind of asset holds and how long start-up took.
TEST_F(HeadlessRunTest, TheSchoolHoldsNoPixelsHeadlessAndLogsItsStartUp) {
  ASSERT_EQ(Run("--scene School --frames 1"), 0) << Read("stderr.txt");
  const std::string log = Read("run.log");
  // Group 1 is the number of pictures, group 2 the number of sounds and group 3 the whole
  // megabytes of sound. The picture size is matched literally as 0.0 MB, so any pixels held that
  // show in that figure make the search fail.
  const std::regex held(
      R"(assets held: .*picture (\d+) \(0\.0 MB\).*sound (\d+) \((\d+)\.\d MB\))");
  std::smatch m;
  // Must stop here on failure: the groups would be empty and std::stoi would throw.
  ASSERT_TRUE(std::regex_search(log, m, held)) << log;
  EXPECT_GT(std::stoi(m[1]), 20) << "the School's pictures";
  EXPECT_GT(std::stoi(m[2]), 20) << "the School's sounds";
  // The decimal is not captured, so 11.9 MB counts as 11 and passes, while 12.0 MB fails.
  EXPECT_LT(std::stoi(m[3]), 12) << "sounds at the files' 16-bit samples, not 48 kHz floats";
  EXPECT_NE(log.find("[Info] start-up: first frame shown "), std::string::npos) << log;
}

TEST_F(HeadlessRunTest, TheSchoolLogsEachSceneLoadAndDumpsWhereItsAgentsHead) {
  // Look behind (a button the School's controls register: no warning), pause, quit to the menu.
  std::ofstream(dir / "quit.txt") << "0 press Look Behind\n0.2 release Look Behind\n"
                                     "0.5 key down Escape\n0.55 key up Escape\n1.0 key down X\n";
  ASSERT_EQ(Run("--scene School --seconds 1.5 --input " + (dir / "quit.txt").string() + " --dump " +
                (dir / "dump.json").string()),
            0)
      << Read("stderr.txt");
  const std::string log = Read("run.log");
  const size_t school = log.find("[Info] Loaded scene 'School'");
  ASSERT_NE(school, std::string::npos) << log;
  // Searching from the School's position proves the order: the menu was loaded after the School.
  EXPECT_NE(log.find("[Info] Loaded scene 'MainMenu'", school), std::string::npos) << log;
  EXPECT_EQ(log.find("no control registers"), std::string::npos) << log;

  // A second run is needed because the first one leaves the School for the menu; this one ends in
  // the School, where the agents are.
  ASSERT_EQ(Run("--scene School --frames 30 --dump " + (dir / "dump.json").string()), 0);
  const auto dump = nlohmann::json::parse(Read("dump.json"));
  int agents = 0;
  for (const auto& o : dump["objects"]) {
    for (const auto& c : o["components"]) {
      if (c["type"] != "NavMeshAgent") continue;
      ++agents;
      EXPECT_EQ(c["state"]["destination"].size(), 3u) << o["path"];
      EXPECT_EQ(c["state"]["velocity"].size(), 3u) << o["path"];
      EXPECT_TRUE(c["state"]["hasPath"].is_boolean()) << o["path"];
    }
  }
  // Without this count the test would pass on a dump with no agents, as the loop would check
  // nothing.
  EXPECT_GT(agents, 0);
}

// With a display (for example under xvfb-run), the window run writes its last frame whether the
// frame limit, the time limit or the script's quit ends it.
TEST_F(HeadlessRunTest, ScreenshotIsTakenHoweverTheRunEnds) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the system's GL libraries keep memory past exit under the leak checker";
#endif
  std::ofstream(dir / "quit.txt") << "0.2 quit\n";
  const std::string ends[] = {"--frames 3", "--seconds 0.3",
                              "--input " + (dir / "quit.txt").string()};
  for (const std::string& end : ends) {
    const fs::path shot = dir / "shot.png";
    // Removed before each run, so a picture from the previous ending cannot pass for this one.
    fs::remove(shot);
    // Uses RunGame because a headless run cannot give a screenshot: it ends with status 4, as
    // tested above.
    EXPECT_EQ(RunGame("--scene Demo " + end + " --screenshot " + shot.string()), 0)
        << end << "\n"
        << Read("stderr.txt");
    // fs::file_size throws for a missing file, so existence is checked first; the size bound rules
    // out an empty file.
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 100u) << end;
  }
}

}  // namespace
