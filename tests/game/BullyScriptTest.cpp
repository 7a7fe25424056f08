// The bully in a small world: his wait and the 90-second rule, where he appears, the taunt, and
// what a player walking into him loses or is refused.

#include "game/characters/BullyScript.h"

#include <algorithm>

#include "platform/render/SpriteRenderer.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class BullyScriptTest : public ChaseFixture {
 protected:
  void SetUp() override {
    Floor({0, 0, 0}, {200, 0, 200});
    player = &Player({0, 0, 0});
    gc = &Controller();
    pass = &Object("Pass", {0, 0, 0});
    pass->SetActive(false);
  }
  /// The bully at `position` with his own figure, linked to the player, the controller, the
  /// pass button and `selector`.
  BullyScript& Bully(Vec3 position, AILocationSelectorScript* selector) {
    GameObject& o = Object("Bully", position);
    o.SetTag("NPC");
    o.AddComponent<AudioSource>();
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.SetTrigger(true);
    capsule.SetRadius(0.8f);
    capsule.SetHeight(2.2f);
    capsule.SetCenter({0, 1.1f, 0});
    auto& figure = o.AddComponent<SpriteRenderer>();
    figure.size = {1, 2};
    auto& bully = o.AddComponent<BullyScript>();
    bully.player = &player->transform();
    bully.gc = gc;
    bully.bullyRenderer = &figure;
    bully.btnPass = pass;
    bully.wanderer = selector;
    if (selector) bully.wanderTarget = &selector->transform();
    return bully;
  }
  /// Puts the bully on stage at `position` in the next frame.
  void Appear(BullyScript& bully, Vec3 position) {
    AILocationSelectorScript& only = Selector({position});
    bully.wanderer = &only;
    bully.wanderTarget = &only.transform();
    Frames(1);  // his start draws the first wait
    bully.waitTime = 0;
    Frames(1);
    ASSERT_TRUE(bully.active);
  }
  void Hold(std::vector<int> items) { gc->item = std::move(items); }

  GameObject* player = nullptr;
  GameControllerScript* gc = nullptr;
  GameObject* pass = nullptr;
};

TEST_F(BullyScriptTest, AppearsThirtyToSixtySecondsAfterActivationAndVanishesAfterNinety) {
  AILocationSelectorScript& selector = Selector({{60, 0, 0}});
  BullyScript& bully = Bully({60, -20, 0}, &selector);
  Frames(1);
  const float wait = bully.waitTime;
  EXPECT_GE(wait, 30.0f);
  EXPECT_LE(wait, 60.0f);
  int frames = 0;
  while (!bully.active && frames < 4000) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames * Time::kFixedDeltaTime, wait, 0.05f);
  EXPECT_EQ(bully.transform().position(), Vec3(60, 0, 0));

  // After 90 s of standing he stays while the player is near, and goes on the first frame that
  // finds the player 30 units away.
  player->transform().SetPosition({40, 0, 0});
  Frames(static_cast<int>(100 / Time::kFixedDeltaTime));
  ASSERT_TRUE(bully.active);
  EXPECT_GT(bully.activeTime, 99.0f);
  player->transform().SetPosition({29.5f, 0, 0});
  Frames(1);
  EXPECT_FALSE(bully.active);
  EXPECT_EQ(bully.activeTime, 0.0f);
  EXPECT_EQ(bully.transform().position(), Vec3(60, -20, 0));
  EXPECT_GE(bully.waitTime, 30.0f);
  EXPECT_LE(bully.waitTime, 60.0f);
}

TEST_F(BullyScriptTest, AppearsAtAHallwayLocationThirtyUnitsAwayOrTheFarthestOneDrawn) {
  struct Case {
    const char* what;
    std::vector<Vec3> locations;  // the first size / 2 + 1 are the hallway ones
    Vec3 expected;
    bool warned;
  };
  const Case cases[] = {
      {"one far hallway location among near ones",
       {{5, 0, 0}, {0, 0, 8}, {31, 0, 0}, {-6, 0, 0}, {90, 0, 90}},
       {31, 0, 0},
       false},
      // Every hallway draw is near: the farthest of them; the far room location is never used.
      {"all hallway locations near",
       {{5, 0, 0}, {0, 0, 12}, {-20, 0, 0}, {90, 0, 90}, {95, 0, 90}},
       {-20, 0, 0},
       true},
  };
  for (const Case& c : cases) {
    Log::Get().ClearCapture();
    BullyScript& bully = Bully({0, -20, 0}, &Selector(c.locations));
    Frames(1);
    bully.Activate();
    EXPECT_TRUE(bully.active) << c.what;
    EXPECT_EQ(bully.transform().position(), c.expected) << c.what;
    EXPECT_EQ(LogHas("no hallway draw is 30 units from the player"), c.warned) << c.what;
    bully.gameObject().SetActive(false);
  }
}

TEST_F(BullyScriptTest, TauntsOnceAnAppearanceOnlyWithinThirtyUnitsAndInView) {
  BullyScript& bully = Bully({0, -20, 40}, nullptr);
  Camera& camera = MainCamera({0, 2, 0}, {0, 0, 1});
  Appear(bully, {0, 0, 40});
  Frames(10);
  EXPECT_FALSE(bully.spoken) << "40 units away";
  // In view and near, but the camera looks away: no taunt.
  player->transform().SetPosition({0, 0, 15});
  camera.transform().SetRotation(math::LookRotation({0, 0, -1}));
  Frames(10);
  EXPECT_FALSE(bully.spoken) << "out of the camera's view";
  camera.transform().SetRotation(math::LookRotation({0, 0, 1}));
  Frames(2);
  EXPECT_TRUE(bully.spoken);
  // A wall between them hides the player from the next appearance until it goes.
  bully.Reset();
  GameObject& wall = Wall({0, 0, 30}, {10, 0, 1});
  Appear(bully, {0, 0, 40});
  Frames(10);
  EXPECT_FALSE(bully.spoken) << "behind a wall";
  wall.SetActive(false);
  Frames(2);
  EXPECT_TRUE(bully.spoken) << "a new appearance taunts again";
}

TEST_F(BullyScriptTest, APlayerWalkingInLosesOneItemAndHeVanishes) {
  // Both of the player's colliders enter him in the same step: one item goes, not two.
  GameObject& body = Object("Body", {0, 0, 0});
  body.SetTag("Player");
  body.transform().SetParent(&player->transform());
  auto& capsule = body.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.4f);
  capsule.SetHeight(2.2f);
  capsule.SetCenter({0, 1.1f, 0});
  BullyScript& bully = Bully({0, -20, 10}, nullptr);
  Appear(bully, {0, 0, 10});
  Hold({1, 4, 0});
  player->transform().SetPosition({0, 0, 9.5f});
  Frames(3);
  EXPECT_EQ(std::count(gc->item.begin(), gc->item.end(), 0), 2) << "exactly one item taken";
  EXPECT_FALSE(bully.active);
  EXPECT_EQ(bully.transform().position(), Vec3(0, -20, 10));
  EXPECT_FALSE(pass->activeSelf());
}

TEST_F(BullyScriptTest, AnItemInTheLastSlotAloneIsAlwaysTheOneTaken) {
  BullyScript& bully = Bully({0, -20, 10}, nullptr);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    engine.random().Seed(seed);
    Appear(bully, {0, 0, 10});
    Hold({0, 0, 6});
    player->transform().SetPosition({0, 0, 9.5f});
    Frames(2);
    EXPECT_EQ(gc->item, (std::vector<int>{0, 0, 0})) << "seed " << seed;
    player->transform().SetPosition({0, 0, 0});
    Frames(2);
  }
}

TEST_F(BullyScriptTest, EmptyHandsAreRefusedWithThePassButtonEachTimeAndPassSendsHimAway) {
  BullyScript& bully = Bully({0, -20, 10}, nullptr);
  Appear(bully, {0, 0, 10});
  Hold({0, 0, 0});
  for (int visit = 0; visit < 2; ++visit) {
    player->transform().SetPosition({0, 0, 9.5f});
    Frames(2);
    EXPECT_TRUE(pass->activeSelf()) << "visit " << visit;
    EXPECT_TRUE(bully.active) << "he stays";
    player->transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_FALSE(pass->activeSelf()) << "leaving hides the button, visit " << visit;
  }
  player->transform().SetPosition({0, 0, 9.5f});
  Frames(2);
  ASSERT_TRUE(pass->activeSelf());
  bully.DoPass();
  EXPECT_FALSE(bully.active);
  Frames(2);
  EXPECT_FALSE(pass->activeSelf()) << "he left the player, so the button goes";
}

}  // namespace
}  // namespace sn::testing
