// End to end: the real executable runs the Prototype scene headless from the committed input
// script (assets/scripts/prototype.txt) and its dump and log are read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PrototypeRunTest : public ::testing::Test {
 protected:
  PrototypeRunTest() : dir(fs::temp_directory_path() / "sn_prototype_run") {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~PrototypeRunTest() override { fs::remove_all(dir); }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static const json& Component(const json& dump, const std::string& path, const std::string& type) {
    static const json none = json::object();
    for (const json& o : dump["objects"]) {
      if (o["path"] != path) continue;
      for (const json& c : o["components"]) {
        if (c["type"] == type) return c;
      }
    }
    ADD_FAILURE() << "no " << type << " on " << path;
    return none;
  }
  static json Position(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"]) {
      if (o["path"] == path) return o["position"];
    }
    ADD_FAILURE() << "no " << path;
    return json::array({0, 0, 0});
  }

  fs::path dir;
};

TEST_F(PrototypeRunTest, TheScriptOpensTheDoorRunsUpTheRampAndJumps) {
  const fs::path dump = dir / "dump.json";
  std::ostringstream cmd;
  cmd << SN_GAME_EXE << " --headless --scene Prototype --seconds 20 --input "
      << fs::path(SN_SOURCE_DIR) / "assets/scripts/prototype.txt"
      << " --dump " << dump << " --data-dir " << (dir / "data") << " --log " << (dir / "run.log")
      << " 2>" << (dir / "stderr.txt");
  const int status = std::system(cmd.str().c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read("stderr.txt");
  std::ifstream in(dump);
  const json run = json::parse(in, nullptr, false);
  ASSERT_TRUE(run.is_object() && run.contains("objects")) << Read("run.log");
  const std::string log = Read("run.log");

  // The script quits in the air over the platform, a little after its jump.
  EXPECT_LT(run["time"].get<double>(), 5);
  const json player = Position(run, "/Game/Player");
  EXPECT_GT(player[0].get<float>(), 17);
  EXPECT_GT(player[1].get<float>(), 3.05f);  // the capsule's centre stands at 3 there
  const json& controller = Component(run, "/Game/Player", "PlayerController")["fields"];
  EXPECT_TRUE(controller["m_Jumping"].get<bool>());
  EXPECT_EQ(controller["guiltType"], "running");
  const float stamina = controller["movementSettings.stamina"].get<float>();
  EXPECT_LT(stamina, 0.95f);  // ran for 0.9 s
  EXPECT_GT(stamina, 0.9f);

  EXPECT_NE(log.find("Found Player (OpenDoorAbility)"), std::string::npos) << log;
  EXPECT_NE(log.find("[Door] open by Player (OpenDoorAbility)"), std::string::npos);
  EXPECT_TRUE(Component(run, "/Interaction/Door", "Door")["fields"]["isOpened"].get<bool>());

  // The chaser jumped at the start and every two seconds: three times in 4.25 s.
  size_t jumps = 0;
  for (size_t at = log.find("Move to ("); at != std::string::npos;
       at = log.find("Move to (", at + 1))
    ++jumps;
  EXPECT_EQ(jumps, 3u);
  const json chaser = Position(run, "/Characters/Zuk Varno");
  EXPECT_LT(chaser[2].get<float>(), 20 - 5.5f);  // three jumps of 2 units from z = 20
  EXPECT_EQ(log.find("[Warning]"), std::string::npos) << log;
  EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;
}

}  // namespace
