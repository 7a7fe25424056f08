// Entrances and exits: wall movements, near-exit counting with its cap, the finale sounds and
// red lighting, solid colliders, and the exit rule.

#include "game/control/EntranceScript.h"
#include "game/control/ExitTriggerScript.h"
#include "game/control/NearExitTriggerScript.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

// Sets up the near exit, the wall and the exit along z at 10, 20 and 30, with the player at the
// origin and one controller shared by all three. Tests set its finale flag or notebook count, then
// move the player into a volume or move the wall directly.
class EntranceTest : public ChaseFixture {
 protected:
  void SetUp() override {
    gc = &Controller();
    // The path doubles as the name that tests compare through the audio device's clip. At 22050
    // samples a second, 2205 frames last 0.1 s.
    auto clip = [&](AssetRef<AudioClip>& ref, const std::string& name, size_t frames) {
      ref.path = name;
      ref.asset = AudioClip::FromSamples(std::vector<float>(frames, 0.1f), 1, 22050);
    };
    clip(gc->aud_Switch, "switch", 2205);
    clip(gc->aud_MachineStart, "start", 2205);
    // Must outlast a visit: four frames of 0.02 s take 0.08 s, so the rev-up is still the current
    // clip when the third visit is checked.
    clip(gc->aud_MachineRev, "rev", 4410);  // 0.2 s
    clip(gc->aud_MachineLoop, "loop", 2205);
    red = &Object("Red", {0, 0, 0});
    red->SetActive(false);
    gc->red = red;

    GameObject& wallObject = Object("Entrance", {0, 0, 20});
    wallSprite = &wallObject.AddComponent<SpriteRenderer>();
    entrance = &wallObject.AddComponent<EntranceScript>();
    entrance->gc = gc;
    entrance->wall = wallSprite;
    entrance->map.path = "map";
    entrance->map.asset = std::make_shared<Texture>(2, 2, Color{0, 0, 1, 1});

    // The box spans z 9 to 11, clear of the player's resting place at 0 and of the exit box at z
    // 29 to 31.
    GameObject& nearObject = Object("NearExit", {0, 1, 10});
    auto& nearBox = nearObject.AddComponent<BoxCollider>();
    nearBox.SetSize({4, 2, 2});
    nearBox.SetTrigger(true);
    nearExit = &nearObject.AddComponent<NearExitTriggerScript>();
    nearExit->gc = gc;
    nearExit->es = entrance;

    GameObject& exitObject = Object("Exit", {0, 1, 30});
    auto& exitBox = exitObject.AddComponent<BoxCollider>();
    exitBox.SetSize({4, 2, 2});
    exitBox.SetTrigger(true);
    exitObject.AddComponent<ExitTriggerScript>().gc = gc;

    player = &Player({0, 0, 0});
    engine.SetSceneList({{"ChaseTest", ""}, {"Results", "scenes/Results.json"}});
  }
  /// Walks the player into a volume and back out again.
  void Visit(Vec3 at) {
    // The move is a jump, so a visit to z 30 does not cross the near exit at z 10.
    player->transform().SetPosition(at);
    Frames(2);
    // Without leaving, the next visit would find the player already inside and make no new entry.
    player->transform().SetPosition({0, 0, 0});
    Frames(2);
  }
  // The entrance starts at y 0, so this is the sum of its moves: two lowerings give -20.
  float WallY() const { return entrance->transform().position().y; }

  GameControllerScript* gc = nullptr;
  GameObject* red = nullptr;
  GameObject* player = nullptr;
  SpriteRenderer* wallSprite = nullptr;
  EntranceScript* entrance = nullptr;
  NearExitTriggerScript* nearExit = nullptr;
};

TEST_F(EntranceTest, WallsMoveTenUnitsAndShowTheMapOnlyInFinaleMode) {
  entrance->Lower();
  EXPECT_FLOAT_EQ(WallY(), -10);
  EXPECT_FALSE(wallSprite->sprite);
  entrance->Raise();
  EXPECT_FLOAT_EQ(WallY(), 0);
  gc->finaleMode = true;
  entrance->Lower();
  EXPECT_FLOAT_EQ(WallY(), -10);
  EXPECT_EQ(wallSprite->sprite.get(), entrance->map.get());
}

TEST_F(EntranceTest, NearExitBeforeFinaleOnlyLogs) {
  Visit({0, 0, 10});
  EXPECT_TRUE(Log::Get().Contains("Trigger Player (CapsuleCollider) Player 0 False"));
  EXPECT_EQ(gc->exitsReached, 0);
  EXPECT_FLOAT_EQ(WallY(), 0);
}

TEST_F(EntranceTest, EveryVisitInFinaleCountsUpToThreeWithRisingAlarms) {
  gc->finaleMode = true;
  Visit({0, 0, 10});
  EXPECT_EQ(gc->exitsReached, 1);
  EXPECT_TRUE(red->activeSelf());
  EXPECT_FLOAT_EQ(WallY(), -10);
  EXPECT_EQ(wallSprite->sprite.get(), entrance->map.get());

  Visit({0, 0, 10});  // the same trigger again counts again
  EXPECT_EQ(gc->exitsReached, 2);
  EXPECT_FLOAT_EQ(WallY(), -20);
  EXPECT_EQ(gc->audioDevice->clip.path, "start");
  EXPECT_TRUE(gc->audioDevice->loop);

  Visit({0, 0, 10});
  EXPECT_EQ(gc->exitsReached, 3);
  EXPECT_EQ(gc->audioDevice->clip.path, "rev");
  EXPECT_FALSE(gc->audioDevice->loop);
  // The logged number is the count before this visit is added: 2 here, though exitsReached is
  // already 3. The last word is the finale flag.
  EXPECT_TRUE(Log::Get().Contains("Trigger Player (CapsuleCollider) Player 2 True"));

  Visit({0, 0, 10});  // capped: logged, not counted, the wall stays
  EXPECT_EQ(gc->exitsReached, 3);
  EXPECT_FLOAT_EQ(WallY(), -30);
  EXPECT_TRUE(Log::Get().Contains("Trigger Player (CapsuleCollider) Player 3 True"));

  Frames(20);  // the rev-up has ended: the fast alarm loops for the rest of the game
  EXPECT_EQ(gc->audioDevice->clip.path, "loop");
  EXPECT_TRUE(gc->audioDevice->loop);
}

TEST_F(EntranceTest, SolidPlayerCollidersCountNowhere) {
  // Finale mode and seven notebooks meet the conditions of both volumes, so only the solid
  // collider can hold back the count and the scene change.
  gc->finaleMode = true;
  gc->notebooks = 7;
  player->GetComponent<CapsuleCollider>()->SetTrigger(false);
  player->GetComponent<CapsuleCollider>()->SetEnabled(false);
  player->GetComponent<CapsuleCollider>()->SetEnabled(true);
  Visit({0, 0, 10});
  Visit({0, 0, 30});
  EXPECT_EQ(gc->exitsReached, 0);
  EXPECT_FALSE(LogHas("Trigger "));
  EXPECT_EQ(engine.activeScene()->name(), "ChaseTest");
}

TEST_F(EntranceTest, ExitWinsWithSevenNotebooksWhateverTheExitCount) {
  RegisterAllTypes();
  gc->notebooks = 6;
  Visit({0, 0, 30});
  EXPECT_EQ(engine.activeScene()->name(), "ChaseTest");
  gc->notebooks = 7;
  // Visit would move the player again after its scene has been replaced, so the position is set
  // once. No near exit was visited: the notebooks alone decide.
  player->transform().SetPosition({0, 0, 30});
  Frames(2);
  EXPECT_EQ(engine.activeScene()->name(), "Results");
}

}  // namespace
}  // namespace sn::testing
