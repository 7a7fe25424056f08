// The Prototype scene as the game loads it: its pieces wired, the player on its stairs and
// ramp, the chaser closing in, and the controller's settings as a scene file gives them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "PrototypeFixture.h"
#include "interaction/Door.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "prototypes/WayPoint.h"
#include "prototypes/ZukVarno.h"

namespace sn {
namespace {

class PrototypeSceneTest : public PrototypeFixture {
 protected:
  PrototypeSceneTest() {
    EXPECT_TRUE(LoadScene("scenes/Prototype.json", "Prototype")) << engine->lastLoadError();
    player = engine->FindObjectOfType<PlayerController>();
    chaser = engine->FindObjectOfType<ZukVarno>();
  }
  /// Puts the player at `position` facing `yaw` and lets it settle.
  void PlacePlayer(Vec3 position, float yaw) {
    player->transform().SetPosition(position);
    player->transform().SetRotation(math::FromEuler(Vec3(0, yaw, 0)));
    player->mouseLook.Init(player->transform(), player->cam->transform());
    Steps(10);
  }
  Vec3 PlayerAt() const { return player->transform().position(); }
  /// The scene's own controls read the keys (its key axes overwrite written axes).
  void Key(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    device().Push(e);
  }
  void PressE() {
    Key(KeyCode::E, true);
    Frames(1);
    Key(KeyCode::E, false);
  }

  PlayerController* player = nullptr;
  ZukVarno* chaser = nullptr;
};

TEST_F(PrototypeSceneTest, ItsPiecesAreWiredAndTheWaypointsLinkBothWays) {
  ASSERT_NE(player, nullptr);
  ASSERT_NE(chaser, nullptr);
  EXPECT_TRUE(engine->GetService<NavigationWorld>()->hasMesh());
  Steps(5);
  EXPECT_TRUE(player->Grounded());
  EXPECT_EQ(chaser->target.get(), player);
  ASSERT_NE(chaser->wp1.get(), nullptr);
  EXPECT_EQ(chaser->wp1->name(), "WP Steps North");
  EXPECT_TRUE(Logged("Found 2 abilities"));

  const std::vector<WayPoint*> points = engine->FindObjectsOfType<WayPoint>();
  EXPECT_EQ(chaser->allWPs.size(), points.size());
  int links = 0;
  for (WayPoint* wp : points) {
    for (const Ref<WayPoint>& link : wp->links) {
      ASSERT_TRUE(link);
      const auto& back = link->links;
      EXPECT_TRUE(std::any_of(back.begin(), back.end(), [&](auto& l) { return l.get() == wp; }))
          << link->name() << " does not link back to " << wp->name();
      ++links;
    }
  }
  EXPECT_EQ(links, 2 * 7);  // the scene's seven links, one of them listed both ways
}

TEST_F(PrototypeSceneTest, ThePlayerWalksUpTheStairsAndTheRamp) {
  // North up the five 0.2 steps onto the 1-unit landing.
  PlacePlayer(Vec3(-3, 1, 10), 0);
  Key(KeyCode::W, true);
  Seconds(1.5f);
  Key(KeyCode::W, false);
  Seconds(0.5f);
  EXPECT_TRUE(player->Grounded());
  EXPECT_NEAR(PlayerAt().y, 2, 0.05f);
  EXPECT_GT(PlayerAt().z, 14.4f);

  // East up the ramp onto the 2-unit platform.
  PlacePlayer(Vec3(8, 1, 0), 90);
  Key(KeyCode::W, true);
  Seconds(1.8f);
  Key(KeyCode::W, false);
  Seconds(0.5f);
  EXPECT_TRUE(player->Grounded());
  EXPECT_NEAR(PlayerAt().y, 3, 0.05f);
  EXPECT_GT(PlayerAt().x, 17);
}

TEST_F(PrototypeSceneTest, TheDoorHoldsThePlayerUntilEOpensIt) {
  Steps(5);
  Key(KeyCode::W, true);
  Seconds(2);
  EXPECT_LT(PlayerAt().x, 5.6f);  // held by the closed door at x = 6
  EXPECT_TRUE(Logged("Found Player (OpenDoorAbility)"));
  PressE();
  EXPECT_TRUE(engine->Find("/Interaction/Door")->GetComponent<Door>()->isOpened);
  Seconds(1);
  EXPECT_GT(PlayerAt().x, 7);
}

TEST_F(PrototypeSceneTest, TheChaserJumpsTowardThePlayer) {
  Steps(1);
  const float start = math::Distance(chaser->transform().position(), PlayerAt());
  Seconds(6.1f);  // the jump at once and three more
  const float now = math::Distance(chaser->transform().position(), PlayerAt());
  EXPECT_NEAR(start - now, 6, 1);
}

TEST_F(PrototypeSceneTest, ControllerSettingsLoadFromASceneFileAndBadOnesAreNamed) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sn_prototype_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "good.json") << R"({"objects": [{"name": "P", "components": [
      {"type": "PlayerController", "movementSettings.JumpForce": 55,
       "movementSettings.SlopeCurveModifier": [[0, 1, 0, 0], [60, 0, 0, 0]],
       "mouseLook.smooth": true, "advancedSettings.airControl": true}]}]})";
  std::ofstream(dir / "bad.json") << R"({"objects": [{"name": "P", "components": [
      {"type": "PlayerController", "movementSettings.SlopeCurveModifier": [[0, 1, 0]]}]}]})";
  engine->assets().SetRoot(dir);
  ASSERT_TRUE(engine->LoadSceneFile("good.json", "Good")) << engine->lastLoadError();
  const PlayerController* loaded = engine->FindObjectOfType<PlayerController>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->movementSettings.JumpForce, 55);
  EXPECT_NEAR(loaded->movementSettings.SlopeCurveModifier.Evaluate(30), 0.5f, 1e-5f);
  EXPECT_TRUE(loaded->mouseLook.smooth);
  EXPECT_TRUE(loaded->advancedSettings.airControl);
  EXPECT_FALSE(engine->LoadSceneFile("bad.json", "Bad"));
  EXPECT_NE(engine->lastLoadError().find("movementSettings.SlopeCurveModifier"), std::string::npos)
      << engine->lastLoadError();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sn
