// The player: turning, the three speeds, stamina with its debt of 5, the running rule break,
// guilt, and the reactions to the teacher, the sweeper, the jump-rope girl and the jump-rope
// freeze.

#include "GameWorld.h"
#include "game/characters/PlaytimeScript.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Preferences.h"
#include "util/Billboard.h"

namespace sn {
namespace {

class PlayerScriptTest : public GameWorldFixture {
 protected:
  void SetUp() override {
    BuildWorld();
    Frames(1);
  }
  float speed() { return math::Magnitude(player->rb->velocity()); }
  /// A trigger volume with the given name at the player's position.
  GameObject& Volume(const std::string& name) {
    GameObject& o = engine->CreateObject(name);
    o.transform().SetPosition(playerObject->transform().position() + Vec3(0, 1, 0));
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vec3(3));
    return o;
  }
};

TEST_F(PlayerScriptTest, StartTakesFullStaminaAndTheStoredSensitivity) {
  EXPECT_FLOAT_EQ(player->stamina, 100);
  EXPECT_FLOAT_EQ(player->mouseSensitivity, 1);  // the preference's default
  EXPECT_TRUE(player->rb);

  engine->GetService<Preferences>()->SetFloat("MouseSensitivity", 2.5f);
  PlayerScript& second = engine->CreateObject("Other").AddComponent<PlayerScript>();
  Frames(1);
  EXPECT_FLOAT_EQ(second.mouseSensitivity, 2.5f);
}

TEST_F(PlayerScriptTest, MouseXTurnsByItsValueTimesTheSensitivity) {
  player->mouseSensitivity = 2;
  SetAxis("Mouse X", 10);
  Frames(1);
  SetAxis("Mouse X", 0);
  Frames(3);  // a physics step applies the rotation
  EXPECT_NEAR(playerObject->transform().eulerAngles().y, 20, 1e-3);
  SetAxis("Mouse X", -15);
  Frames(1);
  SetAxis("Mouse X", 0);
  Frames(3);
  EXPECT_NEAR(playerObject->transform().eulerAngles().y, 350, 1e-3);
}

TEST_F(PlayerScriptTest, InputStrengthIsCappedAndScalesTheSpeed) {
  struct Case {
    float h, v, expected;
  };
  const Case cases[] = {{0, 1, 5}, {1, 1, 5}, {0, 0.5f, 2.5f}, {-0.3f, 0.4f, 2.5f}, {0, 0, 0}};
  for (const Case& c : cases) {
    SetAxis("Horizontal", c.h);
    SetAxis("Vertical", c.v);
    Frames(3);
    EXPECT_NEAR(speed(), c.expected, 1e-3) << c.h << ", " << c.v;
  }
}

TEST_F(PlayerScriptTest, RunningDrainsStaminaIntoADebtOfFiveThatOnlyStandingRepays) {
  SetButton("Run", true);
  SetAxis("Vertical", 1);
  Frames(3);
  EXPECT_NEAR(speed(), 8, 1e-3);
  EXPECT_EQ(player->guiltType, "running");
  EXPECT_LT(player->stamina, 100);

  // 100 stamina at 20 per second: empty after 5 s, then pinned at -5 while moving.
  Frames(305);
  EXPECT_FLOAT_EQ(player->stamina, -5);
  EXPECT_NEAR(speed(), 2, 1e-3);  // exhausted: slow, even with "Run" held
  player->guilt = 0;
  Frames(10);
  EXPECT_FLOAT_EQ(player->guilt, 0);  // no running rule break at slow speed

  // Standing refills; moving again while still negative pins it back to -5.
  SetAxis("Vertical", 0);
  Frames(12);  // 0.2 s standing: -5 + 20 * 0.2
  EXPECT_NEAR(player->stamina, -1, 0.4f);
  SetAxis("Vertical", 1);
  Frames(3);
  EXPECT_FLOAT_EQ(player->stamina, -5);
  SetAxis("Vertical", 0);
  Frames(20);  // 5 / 20 = 0.25 s after stopping, stamina is back above 0
  EXPECT_GT(player->stamina, 0);
  SetAxis("Vertical", 1);
  Frames(3);
  EXPECT_NEAR(speed(), 8, 1e-3);
}

TEST_F(PlayerScriptTest, RunHeldWhileStandingNeitherDrainsNorBreaksTheRule) {
  player->stamina = 50;
  SetButton("Run", true);
  Frames(30);
  EXPECT_NEAR(player->stamina, 60, 0.5f);  // refilled as for any standing player
  EXPECT_EQ(player->guiltType, "");
}

TEST_F(PlayerScriptTest, StaminaAboveFullIsNotRefilledAndShowsOnTheBar) {
  player->stamina = 200;
  Frames(30);
  EXPECT_FLOAT_EQ(player->stamina, 200);
}

TEST_F(PlayerScriptTest, ResetGuiltTakesOnlyAnAmountAtLeastTheCurrentGuilt) {
  player->ResetGuilt("escape", 20);
  player->ResetGuilt("running", 0.1f);
  EXPECT_EQ(player->guiltType, "escape");
  EXPECT_FLOAT_EQ(player->guilt, 20);
  player->ResetGuilt("faculty", 20);
  EXPECT_EQ(player->guiltType, "faculty");
  Frames(60);
  EXPECT_NEAR(player->guilt, 19, 1e-3);
}

TEST_F(PlayerScriptTest, TheTeachersTouchStopsItsFigureTurningUntilTheGameContinues) {
  GameObject& teacher = Volume("Varno");
  GameObject& figure = engine->CreateObject("Figure");
  figure.transform().SetParent(&teacher.transform());
  Billboard& billboard = figure.AddComponent<Billboard>();
  Frames(3);
  EXPECT_TRUE(player->gameOver);
  EXPECT_FALSE(billboard.enabled());
  gc->Continue();
  EXPECT_FALSE(player->gameOver);
  EXPECT_TRUE(billboard.enabled());
}

TEST_F(PlayerScriptTest, ACatchInDebugModeIsIgnored) {
  gc->debugMode = true;
  Volume("Varno");
  Frames(3);
  EXPECT_FALSE(player->gameOver);
}

TEST_F(PlayerScriptTest, TheSweeperCarriesThePlayerUntilItLetsGo) {
  GameObject& sweeper = Volume("Vodoz Erori");
  Frames(3);
  EXPECT_TRUE(player->sweeping);
  EXPECT_FLOAT_EQ(player->sweepingFailsave, 1 - kFrame);
  SetAxis("Vertical", 1);
  Frames(3);
  EXPECT_NEAR(speed(), 5 * 0.3f, 1e-3);  // 30 % of its own walking, the agent adds nothing
  player->jumpRope = true;               // being carried overrides the jump-rope freeze
  Frames(3);
  EXPECT_NEAR(speed(), 5 * 0.3f, 1e-3);
  player->jumpRope = false;
  sweeper.SetActive(false);
  Frames(3);
  EXPECT_FALSE(player->sweeping);
}

TEST_F(PlayerScriptTest, SweepingEndsASecondAfterTheLastContact) {
  player->sweeping = true;
  player->sweepingFailsave = 1;
  Frames(59);
  EXPECT_TRUE(player->sweeping);
  Frames(3);
  EXPECT_FALSE(player->sweeping);
}

TEST_F(PlayerScriptTest, TheJumpRopeFreezesUntilThePlayerIsPushedAUnitAway) {
  GameObject& screen = engine->CreateObject("JumpRopeScreen");
  screen.SetActive(false);
  player->jumpRopeScreen = &screen;
  player->ActivateJumpRope();
  EXPECT_TRUE(screen.activeSelf());
  SetAxis("Vertical", 1);
  Frames(3);
  EXPECT_EQ(speed(), 0);
  playerObject->transform().Translate(Vec3(0.5f, 0, 0));
  Frames(1);
  EXPECT_TRUE(player->jumpRope);
  playerObject->transform().Translate(Vec3(0.5f, 0, 0));
  Frames(1);
  EXPECT_FALSE(player->jumpRope);
  EXPECT_FALSE(screen.activeSelf());
}

TEST_F(PlayerScriptTest, TheGirlsTouchOpensTheRopeGameOnlyOnceHerRestIsOver) {
  GameObject& screen = engine->CreateObject("JumpRopeScreen");
  screen.SetActive(false);
  player->jumpRopeScreen = &screen;
  GameObject& girl = Volume("Zadaradi");
  girl.SetActive(false);
  PlaytimeScript& playtime = girl.AddComponent<PlaytimeScript>();
  struct Case {
    float playCool;
    bool linked;  // the player's `playtime` field is set; else the touched girl is asked
    bool opens;
  };
  for (const Case c : {Case{0, true, true}, Case{-1, true, true}, Case{0.5f, true, false},
                       Case{0, false, true}, Case{3, false, false}}) {
    player->playtime = c.linked ? &playtime : nullptr;
    playtime.playCool = c.playCool;
    girl.SetActive(true);
    Frames(2);
    EXPECT_EQ(player->jumpRope, c.opens) << "playCool " << c.playCool;
    EXPECT_EQ(screen.activeSelf(), c.opens) << "playCool " << c.playCool;
    girl.SetActive(false);
    Frames(2);
    player->DeactivateJumpRope();
  }

  // A touch while a game runs starts nothing new: the player stays frozen where it began.
  player->playtime = &playtime;
  playtime.playCool = 0;
  player->ActivateJumpRope();
  const Vec3 frozen = player->frozenPosition;
  playerObject->transform().Translate(Vec3(0.6f, 0, 0));
  girl.SetActive(true);
  Frames(2);
  EXPECT_TRUE(player->jumpRope);
  EXPECT_EQ(player->frozenPosition, frozen);
}

}  // namespace
}  // namespace sn
