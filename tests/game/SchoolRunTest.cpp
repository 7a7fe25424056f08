// End to end: the real executable runs the School headless from input scripts (keys through the
// desktop controls, or virtual buttons) and its dump and log are read back.

#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SchoolRunTest : public ::testing::Test {
 protected:
  SchoolRunTest()
      : dir(fs::temp_directory_path() /
            ("sn_school_run_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SchoolRunTest() override { fs::remove_all(dir); }

  /// Runs `scene` headless for `seconds` with the script; returns the dump.
  json Run(const std::string& script, double seconds, const std::string& scene = "School") {
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << script;
    const fs::path dump = dir / "dump.json";
    fs::remove(dump);
    std::ostringstream cmd;
    cmd << SN_GAME_EXE << " --headless --scene " << scene << " --seconds " << seconds << " --input "
        << scriptFile << " --dump " << dump << " --data-dir " << (dir / "data") << " --log "
        << (dir / "run.log") << " 2>" << (dir / "stderr.txt");
    const int status = std::system(cmd.str().c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read("stderr.txt");
    std::ifstream in(dump);
    json parsed = in ? json::parse(in, nullptr, false) : json();
    if (!parsed.is_object() || !parsed.contains("objects")) {
      ADD_FAILURE() << "the run wrote no dump\n" << Read("stderr.txt") << Read("run.log");
      return json{{"objects", json::array()}, {"scene", ""}, {"timeScale", -1}};
    }
    return parsed;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static const json* Object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"]) {
      if (o["path"] == path) return &o;
    }
    return nullptr;
  }
  static const json* Fields(const json& dump, const std::string& path, const std::string& type) {
    const json* o = Object(dump, path);
    if (!o) return nullptr;
    for (const json& c : (*o)["components"]) {
      if (c["type"] == type) return &c["fields"];
    }
    return nullptr;
  }
  /// One field's value, or null when the dump lacks it.
  static json Field(const json& dump, const std::string& path, const std::string& type,
                    const std::string& name) {
    const json* f = Fields(dump, path, type);
    return f && f->contains(name) ? (*f)[name] : json();
  }
  // NaN when the dump lacks the player, so the comparison fails instead of crashing.
  static double Stamina(const json& dump) {
    const json* f = Fields(dump, "/Game/Player", "PlayerScript");
    return f ? (*f)["stamina"].get<double>() : std::nan("");
  }
  static double Z(const json& dump) {
    const json* o = Object(dump, "/Game/Player");
    return o ? (*o)["position"][2].get<double>() : std::nan("");
  }
  static double Yaw(const json& dump, const std::string& path) {
    const json* o = Object(dump, path);
    return o ? (*o)["rotation"][1].get<double>() : std::nan("");
  }
  fs::path dir;
};

// Up (north) the spine hall with Shift held: 12.5 stamina per second empties 100
// in 8 s, after which the debt is pinned at -5 while moving; only standing repays it.
const char* const kRunNorth =
    "0.1 key down W\n"
    "0.1 key down LeftShift\n";

TEST_F(SchoolRunTest, RunningDrainsStaminaToTheDebtAndOnlyStandingRecoversIt) {
  const json walked = Run("0.1 key down S\n", 2.1);
  EXPECT_NEAR(Z(walked), 66 - 5 * 2.0, 0.3);  // walking: 5 units per second
  EXPECT_DOUBLE_EQ(Stamina(walked), 100);

  const json ran = Run(kRunNorth, 9.0);
  EXPECT_DOUBLE_EQ(Stamina(ran), -5);
  EXPECT_NEAR(Z(ran), 66 + 8 * 8.5 + 0.9 * 2, 1.0);  // 8 s running, then exhausted and slow
  EXPECT_EQ(Field(ran, "/Game/Player", "PlayerScript", "guiltType"), "running");

  // Standing 0.2 s repays 2.5; walking on pins the debt back at -5.
  const std::string stop = std::string(kRunNorth) + "9.0 key up W\n";
  EXPECT_NEAR(Stamina(Run(stop, 9.2)), -2.5, 0.3);
  EXPECT_DOUBLE_EQ(Stamina(Run(stop + "9.2 key down W\n", 9.3)), -5);
  EXPECT_GT(Stamina(Run(stop, 9.5)), 0);
}

TEST_F(SchoolRunTest, TheKeyboardSchoolRunsBackOnShiftTurnsWithTheMouseAndWalksOn) {
  const json dump =
      Run("0.1 key down S\n"
          "0.1 key down LeftShift\n"
          "1.1 key up S\n"
          "1.1 key up LeftShift\n"
          "1.2 mouse move 900 0\n"  // 90 units of "Mouse X": a quarter turn to the right
          "1.4 key down W\n"
          "2.4 key up W\n",
          2.6, "SchoolKeyboard");
  EXPECT_EQ(dump["scene"], "SchoolKeyboard");
  EXPECT_NEAR(Yaw(dump, "/Game/Player"), 90, 0.01);
  const json* player = Object(dump, "/Game/Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR((*player)["position"][0].get<double>(), 5 + 5 * 1.0, 0.1);  // walked east
  EXPECT_NEAR(Z(dump), 66 - 8.5 * 1.0, 0.1);                              // ran south
  EXPECT_EQ(Field(dump, "/Game/Player", "KeyboardPlayer", "guiltType"), "running");
}

TEST_F(SchoolRunTest, PauseFreezesTimeAndQuitWhilePausedLoadsTheMainMenu) {
  const std::string pause =
      "0.1 key down W\n"
      "0.5 key down Escape\n"
      "0.55 key up Escape\n";
  const json paused = Run(pause, 1.5);
  EXPECT_EQ(paused["timeScale"], 0);
  EXPECT_EQ(Field(paused, "/Game/GameController", "GameControllerScript", "gamePaused"), true);
  EXPECT_NEAR(Z(paused), 66 + 5 * 0.43, 0.3);  // walked until the pause, then stood still
  const json* overlay = Object(paused, "/HUD/Pause Menu");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE((*overlay)["activeSelf"]);

  const json quit = Run(pause + "1.0 key down X\n", 1.5);
  EXPECT_EQ(quit["scene"], "MainMenu");

  // X without a pause does nothing.
  EXPECT_EQ(Run("0.5 key down X\n", 1.0)["scene"], "School");
}

TEST_F(SchoolRunTest, LookBehindTurnsTheCameraAndBillboardsFaceIt) {
  const json dump = Run("0.2 press Look Behind\n", 0.6);
  const json* view = Object(dump, "/Game/Main Camera");
  ASSERT_NE(view, nullptr);
  EXPECT_NEAR((*view)["rotation"][1].get<double>(), 180, 1e-3);
  EXPECT_NEAR(Yaw(dump, "/Game/Player"), 0, 1e-3);
  // Every camera-facing sprite in the school turns the way the camera looks.
  for (const json& o : dump["objects"]) {
    if (!o["activeInHierarchy"]) continue;
    for (const json& c : o["components"]) {
      if (c["type"] != "Billboard" || !c["enabled"]) continue;
      EXPECT_NEAR(o["rotation"][1].get<double>(), 180, 0.05) << o["path"];
    }
  }
}

// Up the spine hall to Classroom 5, its door opened with "Action", in, and the door lock lying
// there taken with "Action": the first slot shows its picture and name.
TEST_F(SchoolRunTest, APickupTakenWithActionFillsASlotAndShowsItsPictureAndName) {
  const json dump =
      Run("0.2 axis Vertical 1\n"
          "6.5 axis Vertical 0\n"
          "6.6 axis Mouse X 90\n"
          "6.61 axis Mouse X 0\n"
          "7.0 press Action\n"
          "7.1 release Action\n"
          "7.3 axis Vertical 1\n"
          "8.3 axis Vertical 0\n"
          "8.5 axis Mouse X 90\n"
          "8.51 axis Mouse X 0\n"
          "8.8 press Action\n"
          "8.9 release Action\n",
          9.5);
  EXPECT_EQ(Field(dump, "/Game/GameController", "GameControllerScript", "item"),
            json::array({2, 0, 0}));
  EXPECT_EQ(Field(dump, "/HUD/Items/Slot 0/Icon", "UiImage", "sprite"), "ui/item_2_door_lock.png");
  EXPECT_EQ(Field(dump, "/HUD/Items/Item Name", "UiText", "text"), "Yellow Door Lock");
  const json* pickup = Object(dump, "/Pickups/Classroom 5/Pickup_YellowDoorLock");
  ASSERT_NE(pickup, nullptr);
  EXPECT_FALSE((*pickup)["activeSelf"]);
}

}  // namespace
