// The jump-rope game: the count and its timing, the end after five jumps, Fail between and
// during passes, a reopened game starting from zero, and the judge that counts a pass only
// when the player's hop is in the air as the rope reaches the feet.

#include "game/characters/JumpRopeJudge.h"
#include "game/characters/JumpRopeScript.h"
#include "game/characters/PlaytimeScript.h"
#include "game/player/CameraScript.h"
#include "platform/ui/UiText.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class JumpRopeGameTest : public ChaseFixture {
 protected:
  void SetUp() override {
    player = &Object("Player", {0, 0, 0}).AddComponent<PlayerScript>();
    GameObject& girlObject = Object("Zadaradi", {20, 0, 0});
    girlObject.AddComponent<AudioSource>();
    girl = &girlObject.AddComponent<PlaytimeScript>();
    screen = &Object("Jump Rope", {0, 0, 0});
    count = &Object("Count", {0, 0, 0}).AddComponent<UiText>();
    rope = &screen->AddComponent<JumpRopeScript>();
    rope->ps = player;
    rope->playtime = girl;
    rope->jumpCount = count;
    screen->SetActive(false);
    player->jumpRopeScreen = screen;
    Frames(1);
  }
  /// Runs frames until `done` or `seconds`; the seconds it took.
  template <class Done>
  float RunUntil(Done done, float seconds) {
    float t = 0;
    while (t < seconds && !done()) {
      Frames(1);
      t += Time::kFixedDeltaTime;
    }
    return t;
  }
  float UntilCount(const std::string& text, float seconds = 10) {
    return RunUntil([&] { return count->text == text; }, seconds);
  }

  PlayerScript* player = nullptr;
  PlaytimeScript* girl = nullptr;
  GameObject* screen = nullptr;
  UiText* count = nullptr;
  JumpRopeScript* rope = nullptr;
};

TEST_F(JumpRopeGameTest, AnUndisturbedGameCountsFiveJumpsInEightSecondsAndLetsThePlayerGo) {
  player->ActivateJumpRope();
  EXPECT_EQ(count->text, "0/5");
  // One second of opening delay, then a pass a second with half a second between passes; each
  // delay and pass ends on the frame after its time runs out.
  const float slack = 3 * Time::kFixedDeltaTime;
  float at = 0;
  const float expected[] = {2.0f, 3.5f, 5.0f, 6.5f, 8.0f};
  for (int k = 1; k <= 5; ++k) {
    at += UntilCount(std::to_string(k) + "/5");
    EXPECT_NEAR(at, expected[k - 1], k * slack) << "jump " << k;
    EXPECT_EQ(player->jumpRope, k < 5) << "jump " << k;
  }
  EXPECT_EQ(rope->jumps, 5);
  EXPECT_FALSE(player->jumpRope);
  EXPECT_FALSE(screen->activeSelf());
}

TEST_F(JumpRopeGameTest, FailStartsTheCountAgainAndTheNextPassTwoSecondsLater) {
  player->ActivateJumpRope();
  UntilCount("2/5");

  // Between passes.
  rope->Fail();
  EXPECT_EQ(count->text, "0/5");
  EXPECT_EQ(rope->jumps, 0);
  EXPECT_NEAR(RunUntil([&] { return rope->jumpStarted; }, 5), 2.0f, 0.05f);

  // During a pass: the pass under way is not counted when it ends.
  RunUntil([&] { return rope->ropePosition < 0.5f; }, 2);
  rope->Fail();
  EXPECT_EQ(count->text, "0/5");
  EXPECT_NEAR(RunUntil([&] { return rope->jumpStarted; }, 5), 2.0f, 0.05f);
  EXPECT_EQ(count->text, "0/5");
  EXPECT_NEAR(UntilCount("1/5"), 1.0f, 0.05f);
  EXPECT_TRUE(player->jumpRope);
}

TEST_F(JumpRopeGameTest, AGameEndedEarlyStartsFromZeroWhenItReopens) {
  player->ActivateJumpRope();
  UntilCount("2/5");
  player->transform().Translate(Vec3(1.5f, 0, 0));  // pushed away
  Frames(1);
  EXPECT_FALSE(player->jumpRope);
  EXPECT_FALSE(screen->activeSelf());

  player->ActivateJumpRope();
  EXPECT_EQ(count->text, "0/5");
  EXPECT_EQ(rope->jumps, 0);
  EXPECT_FLOAT_EQ(rope->jumpDelay, JumpRopeScript::kOpeningDelay);
  EXPECT_NEAR(UntilCount("1/5"), 2.0f, 0.07f);
}

TEST_F(JumpRopeGameTest, TheJudgeCountsAHopInTheAirAndFailsAPlayerOnTheGround) {
  CameraScript& rig = Object("Main Camera", {0, 2, 0}).AddComponent<CameraScript>();
  JumpRopeJudge& judge = screen->AddComponent<JumpRopeJudge>();
  judge.game = rope;
  judge.cam = &rig;
  player->ActivateJumpRope();

  // In the air as the rope reaches the feet: counted then, a quarter second before the pass's
  // end.
  rig.jumpHeight = 0.4f;
  EXPECT_NEAR(UntilCount("1/5"), 2.0f - judge.underFeet, 0.05f);

  // On the ground: the count starts over, and the next pass comes two seconds later.
  rig.jumpHeight = 0;
  RunUntil([&] { return rope->jumps == 0; }, 3);
  EXPECT_EQ(count->text, "0/5");
  EXPECT_TRUE(LogHas("Jump rope: missed"));
  EXPECT_NEAR(RunUntil([&] { return rope->jumpStarted; }, 5), 2.0f, 0.05f);
  EXPECT_TRUE(player->jumpRope);
}

}  // namespace
}  // namespace sn::testing
