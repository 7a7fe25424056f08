// The jump-rope girl in the School scene as shipped: she sleeps until chase mode, sees and
// reaches the player down the halls, her touch opens the rope game, five jumps in time with
// the rope (by the "Jump" button) end it, standing still never counts, after a game she
// ignores the player for 15 seconds, and her words are captioned only where she can be heard.

#include "game/characters/JumpRopeScript.h"
#include "game/characters/PlaytimeScript.h"
#include "game/control/DataBase.h"
#include "game/mathgame/MathGameScript.h"
#include "game/player/CameraScript.h"
#include "platform/ui/UiText.h"
#include "screens/Captions.h"
#include "tests/game/SchoolFixture.h"

namespace sn::testing {
namespace {

class SchoolGirlTest : public SchoolFixture {
 protected:
  void SetUp() override {
    SchoolFixture::SetUp();
    if (HasFatalFailure()) return;
    girl = engine.FindObjectOfType<PlaytimeScript>(true);
    rope = engine.FindObjectOfType<JumpRopeScript>(true);
    ASSERT_TRUE(girl && rope);
    ASSERT_EQ(girl->gameObject().name(), "Zadaradi");
    gc->debugMode = true;  // the teacher's touch must not end these runs
  }
  /// Chase mode, with the girl at `at` and the player at `playerAt`.
  void StartChase(Vec3 at, Vec3 playerAt) {
    EXPECT_FALSE(girl->gameObject().activeSelf());
    player->transform().SetPosition(playerAt);
    gc->ActivateSpoopMode();
    Frames(1);
    agent = girl->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent && agent->Warp(at));
  }
  /// Runs up to `seconds`; true on the first frame `done` holds.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  /// Presses "Jump" as a player watching the rope would, half a second before each pass ends,
  /// until the game lets go or `seconds` pass.
  void JumpInTime(float seconds) {
    InputManager& input = InputManager::Instance(engine);
    bool pressed = false;
    RunUntil(
        [&] {
          input.SetButton("Jump", false);
          if (!rope->jumpStarted) pressed = false;
          if (rope->jumpStarted && !pressed && rope->ropePosition <= 0.5f) {
            input.SetButton("Jump", true);
            pressed = true;
          }
          return !player->jumpRope;
        },
        seconds);
  }
  std::string Count() const {
    const UiText* text = rope->jumpCount.get();
    return text ? text->text : std::string();
  }

  PlaytimeScript* girl = nullptr;
  JumpRopeScript* rope = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(SchoolGirlTest, SheReachesThePlayerDownTheHallsAndHerTouchOpensTheRopeGame) {
  struct Case {
    const char* what;
    Vec3 girl, player;
  };
  const Case cases[] = {
      {"40 units down the spine hall", {5, 0, 110}, {5, 0, 70}},
      {"70 units along the north hall", {-40, 0, 137}, {30, 0, 137}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartChase(c.girl, c.player);
    ASSERT_TRUE(RunUntil([&] { return agent->speed == PlaytimeScript::kChaseSpeed; }, 1));
    ASSERT_TRUE(RunUntil([&] { return player->jumpRope; }, 10));
    EXPECT_TRUE(rope->gameObject().activeInHierarchy());
    EXPECT_EQ(Count(), "0/5");
    Frames(2);
    EXPECT_GE(math::Distance(girl->transform().position(), player->transform().position()),
              PlaytimeScript::kOutOfTheWay);
    player->DeactivateJumpRope();
    girl->playCool = 0;
    girl->gameObject().SetActive(false);
  }
}

TEST_F(SchoolGirlTest, FiveJumpsInTimeEndTheGameAndSheThenIgnoresThePlayerForFifteenSeconds) {
  const Vec3 playerAt{5, 0, 70};
  StartChase({5, 0, 100}, playerAt);
  ASSERT_TRUE(RunUntil([&] { return player->jumpRope; }, 10));
  const Vec3 frozen = player->transform().position();

  JumpInTime(12);
  EXPECT_FALSE(player->jumpRope);
  EXPECT_FALSE(rope->gameObject().activeSelf());
  EXPECT_EQ(Count(), "5/5");
  EXPECT_TRUE(LogHas("Jump rope: 5/5"));
  EXPECT_FALSE(LogHas("Jump rope: missed"));
  EXPECT_LT(math::Distance(player->transform().position(), frozen), 0.1f);

  // In plain view twenty units down the hall, and then right beside the player: resting, she
  // neither runs at the player nor starts a game for 15 seconds.
  ASSERT_TRUE(agent->Warp(playerAt + Vec3(0, 0, 20)));
  int chasingFrames = 0;
  for (int i = 0; i < 50 * 14; ++i) {
    Frames(1);
    if (agent->speed == PlaytimeScript::kChaseSpeed) ++chasingFrames;
    if (i == 50 * 7) {
      ASSERT_TRUE(agent->Warp(player->transform().position()));
    }
  }
  EXPECT_EQ(chasingFrames, 0);
  EXPECT_FALSE(player->jumpRope);

  // Rested, she plays again.
  ASSERT_TRUE(agent->Warp(player->transform().position() + Vec3(0, 0, 20)));
  EXPECT_TRUE(RunUntil([&] { return player->jumpRope; }, 5));
  EXPECT_EQ(Count(), "0/5");
}

TEST_F(SchoolGirlTest, StandingStillInTheRopeGameNeverCounts) {
  StartChase({5, 0, 100}, {5, 0, 70});
  ASSERT_TRUE(RunUntil([&] { return player->jumpRope; }, 10));
  Frames(50 * 8);
  EXPECT_TRUE(player->jumpRope);
  EXPECT_EQ(Count(), "0/5");
  EXPECT_TRUE(LogHas("Jump rope: missed"));
  EXPECT_FALSE(LogHas("Jump rope: 1/5"));
}

// A player without sound reads only what they could hear: the girl's wandering line is not
// captioned from the far end of the School, it is once she is near, and the teacher's line after
// the last notebook, a 2D sound, is captioned however far off she is.
TEST_F(SchoolGirlTest, HerWanderingLineIsCaptionedOnlyWhereThePlayerCouldHearIt) {
  StartChase(Vec3(-47, 0, 137), Vec3(5, 0, 66));
  girl->playCool = 1e9f;  // she ignores the player throughout
  const Captions* captions = engine.FindObjectOfType<Captions>();
  ASSERT_TRUE(captions && captions->box && captions->text);
  const auto shown = [&] { return captions->box->activeSelf() ? captions->text->text : ""; };
  const auto says = [&](const char* words) { return shown().find(words) != std::string::npos; };
  const auto herLine = [&] { return says("La la la!") || says("I love jumping rope!"); };
  ASSERT_NE(FaceTheSouthernmostNotebook(*player), nullptr);
  Frames(5);
  AudioSource* voice = girl->audioDevice.get();
  ASSERT_TRUE(voice);
  voice->Stop();
  girl->Wander();  // a fresh wandering line, some 165 units away
  ASSERT_TRUE(voice->isPlaying());
  Frames(1);
  EXPECT_FALSE(herLine()) << shown();

  gc->notebooks = 6;
  Tap("Action");  // the last notebook; its math game ends at once
  MathGameScript* math = DataBase::instance->mathGame.get();
  ASSERT_TRUE(math && math->gameObject().activeSelf());
  math->ExitGame();
  Frames(1);
  ASSERT_TRUE(gc->audioDevice && gc->audioDevice->spatialBlend == 0);
  EXPECT_TRUE(says("That's all seven notebooks!")) << shown();
  ASSERT_TRUE(voice->isPlaying());
  EXPECT_FALSE(herLine()) << shown();

  ASSERT_TRUE(agent->Warp(player->transform().position() + Vec3(0, 0, -3)));
  Frames(1);
  ASSERT_TRUE(voice->isPlaying());
  EXPECT_TRUE(herLine()) << shown();
}

}  // namespace
}  // namespace sn::testing
