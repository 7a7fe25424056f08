// The principal in the School scene as shipped: whom he sees down the halls and reaches, a
// player running in his sight taken to detention (15 s, then 30 s) with the announcements and
// the notice on the heads-up display, an early way out with the keys that counts as an escape,
// and a faculty room that is a rule break while the player stands in it.

#include "game/autoplay/AutoplayDriver.h"
#include "game/characters/AudioQueueScript.h"
#include "game/characters/PrincipalScript.h"
#include "game/control/DataBase.h"
#include "game/doors/DoorScript.h"
#include "platform/ui/UiText.h"
#include "tests/game/SchoolFixture.h"

namespace sn::testing {
namespace {

const Vec3 kPrincipalSpot{0, 0, -4};
const Vec3 kPlayerSpot{0, 0, -2};

class SchoolPrincipalTest : public SchoolFixture {
 protected:
  void SetUp() override {
    SchoolFixture::SetUp();
    if (HasFatalFailure()) return;
    principal = engine.FindObjectOfType<PrincipalScript>(true);
    ASSERT_TRUE(principal);
    EXPECT_FALSE(principal->gameObject().activeSelf()) << "out only in chase mode";
    gc->debugMode = true;  // the teacher's touch must not end these runs
    gc->ActivateSpoopMode();
    ASSERT_TRUE(principal->gameObject().activeInHierarchy());
    // Only the teacher and the principal: the other characters would hold or move the player.
    for (Transform* c : engine.Find("Characters")->transform().children()) {
      const std::string& name = c->gameObject().name();
      if (name != "Principal" && name != "Varno") c->gameObject().SetActive(false);
    }
    Frames(1);
    agent = principal->agent.get();
    door = principal->officeDoor.get();
    ASSERT_TRUE(agent && door && player->door.get() == door);
    GameObject* notice = engine.Find("HUD/Detention");
    ASSERT_TRUE(notice);
    hudText = notice->GetComponent<UiText>();
    ASSERT_TRUE(hudText);
  }
  /// Puts the principal at `at`, calm and standing (no wander target for a long while), and the
  /// player at `playerAt` facing `facing`, without guilt.
  void Place(Vec3 at, Vec3 playerAt, Vec3 facing = {1, 0, 0}) {
    ASSERT_TRUE(agent->Warp(at));
    agent->ResetPath();
    agent->SetStopped(false);
    principal->angry = principal->seesRuleBreak = false;
    principal->timeSeenRuleBreak = 0;
    principal->coolDown = 1000;
    player->transform().SetPosition(playerAt);
    player->playerRotation = math::LookRotation(facing);
    Frames(2);
    player->guilt = 0;
    player->guiltType.clear();
  }
  /// Runs up to `seconds`; true on the first frame that `done` holds.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      // Other writers may leave the movement axis at 0 after each frame: hold it as a stick.
      if (holdStick_) input().SetAxis("Vertical", vertical_);
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  bool InDetention() const { return door->bDoorLocked && door->lockTime > 0; }
  void EndDetention() {
    door->lockTime = 0;
    door->UnlockDoor();
    Frames(1);
  }
  /// The announcements started so far, in order.
  static std::vector<std::string> Announced() {
    std::vector<std::string> clips;
    for (const LogLine& line : Log::Get().Captured()) {
      if (line.text.rfind("Announcement: sounds/principal/", 0) == 0) {
        clips.push_back(line.text.substr(31));
      }
    }
    return clips;
  }
  void Run(bool run, float vertical) {
    input().SetButton("Run", run);
    vertical_ = vertical;
  }
  InputManager& input() { return InputManager::Instance(engine); }

  PrincipalScript* principal = nullptr;
  NavMeshAgent* agent = nullptr;
  DoorScript* door = nullptr;
  UiText* hudText = nullptr;
  float vertical_ = 0;     ///< "Vertical" held during RunUntil
  bool holdStick_ = true;  ///< false: the axis is left to the autoplay driver
};

TEST_F(SchoolPrincipalTest, HeSeesAGuiltyPlayerDownTheHallsAndReachesThem) {
  struct Case {
    const char* what;
    Vec3 principal, player;
    bool seen;
  };
  const Case cases[] = {
      {"20 units down the spine hall", {5, 0, 20}, {5, 0, 40}, true},
      {"40 units along the south hall", {-30, 0, -17}, {10, 0, -17}, true},
      {"60 units along the middle hall", {-25, 0, 57}, {35, 0, 57}, true},
      {"up the east hall", {57, 0, 0}, {57, 0, 40}, true},
      {"past the faculty room's door", {5, 0, -16}, {5, 0, 10}, true},
      {"around the corner into the middle hall", {5, 0, 70}, {20, 0, 57}, false},
      {"behind a classroom's wall", {5, 0, 92}, {12, 0, 92}, false},
      {"in the office behind its shut door", {5, 0, -8}, {-3, 0, -8}, false},
      {"both in the office", {-3, 0, -8}, {-6, 0, -12}, false},
  };
  for (const Case& c : cases) {
    Place(c.principal, c.player);
    const bool angry = RunUntil(
        [&] {
          player->ResetGuilt("running", 0.1f);  // as a player running on the spot
          return principal->angry;
        },
        1);
    EXPECT_EQ(angry, c.seen) << c.what;
    if (!angry) continue;
    // The player stands; the chase ends in the office.
    EXPECT_TRUE(RunUntil([&] { return InDetention(); }, 20)) << c.what << ": not reached";
    EXPECT_LT(FlatDistance(player->transform().position(), kPlayerSpot), 0.2f) << c.what;
    EndDetention();
  }
}

TEST_F(SchoolPrincipalTest, RunningInHisSightMeansDetentionFifteenSecondsThenThirty) {
  const int lengths[] = {15, 30};
  for (int k = 0; k < 2; ++k) {
    Log::Get().ClearCapture();
    Place({30, 0, -17}, {-10, 0, -17});
    Run(true, 1);
    ASSERT_TRUE(RunUntil([&] { return principal->angry; }, 3)) << "detention " << k + 1;
    EXPECT_EQ(player->guiltType, "running");
    Run(false, 1);  // walking on toward him
    ASSERT_TRUE(RunUntil([&] { return InDetention(); }, 10)) << "detention " << k + 1;
    Run(false, 0);
    EXPECT_NEAR(door->lockTime, lengths[k], 0.05f);
    EXPECT_LT(FlatDistance(player->transform().position(), kPlayerSpot), 0.2f);
    EXPECT_LT(FlatDistance(principal->transform().position(), kPrincipalSpot), 0.2f);
    auto* teacher = DataBase::instance->varno.get();
    EXPECT_FLOAT_EQ(teacher->currentPriority, PrincipalScript::kDetentionNoise)
        << "the teacher hears the detention";
    Frames(1);
    EXPECT_EQ(hudText->text,
              "You have detention! \n" + std::to_string(lengths[k]) + " seconds remain!");

    // Held in the office until the lock ends; the announcements follow one another.
    const Vec3 held = player->transform().position();
    ASSERT_TRUE(RunUntil([&] { return !door->bDoorLocked; }, lengths[k] + 1.0f));
    EXPECT_LT(math::Distance(player->transform().position(), held), 0.1f);
    EXPECT_EQ(hudText->text, "");
    const std::vector<std::string> heard = Announced();
    ASSERT_EQ(heard.size(), 5u) << "detention " << k + 1;
    EXPECT_EQ(heard[0], "no_running.wav");
    EXPECT_EQ(heard[1], "delay.wav");
    EXPECT_EQ(heard[2], "time_" + std::to_string(lengths[k]) + ".wav");
    EXPECT_EQ(heard[3], "detention.wav");
    EXPECT_EQ(heard[4].rfind("scold_", 0), 0u) << heard[4];
  }
  EXPECT_EQ(principal->detentions, 2);
}

TEST_F(SchoolPrincipalTest, LeavingEarlyWithTheKeysIsAnEscape) {
  Place({5, 0, -10}, {5, 0, -12});
  principal->angry = true;
  ASSERT_TRUE(RunUntil([&] { return InDetention(); }, 5));
  // Walk up to the door (east wall, x = 2, z -9 to -7), open it with the keys, walk out.
  player->transform().SetPosition({0, 0, -8});
  player->playerRotation = math::LookRotation({1, 0, 0});
  gc->CollectItem(3);
  Frames(5);
  Tap("Use");
  EXPECT_FALSE(door->bDoorLocked) << "the keys open the locked door";
  EXPECT_TRUE(player->guilt <= 0);
  Run(false, 1);
  ASSERT_TRUE(RunUntil([&] { return player->guiltType == "escape"; }, 3)) << "no escape";
  Run(false, 0);
  EXPECT_GT(player->transform().position().x, 2);
  EXPECT_GT(player->guilt, 10) << "the lock time left";
  EXPECT_NEAR(player->guilt, door->lockTime, 0.1f);
  EXPECT_NE(hudText->text, "") << "the notice follows the lock time";
}

TEST_F(SchoolPrincipalTest, StandingInAFacultyRoomIsARuleBreakHePunishes) {
  Place({-25, 0, 137}, {16, 0, -10});
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    ASSERT_EQ(player->guiltType, "faculty");
    ASSERT_GT(player->guilt, 0.95f) << "held at 1 while inside";
  }
  player->transform().SetPosition({5, 0, 30});
  Frames(25);
  EXPECT_NEAR(player->guilt, 0.5f, 0.1f) << "it runs down once outside";
  Frames(30);
  EXPECT_LE(player->guilt, 0);

  Log::Get().ClearCapture();
  Place({11, 0, -5}, {16, 0, -10});
  ASSERT_TRUE(RunUntil([&] { return InDetention(); }, 10));
  EXPECT_NEAR(door->lockTime, 15, 0.05f);
  Frames(100);
  ASSERT_FALSE(Announced().empty());
  EXPECT_EQ(Announced().front(), "no_faculty.wav");
}

TEST_F(SchoolPrincipalTest, AutoplaySitsOutTheDetentionAndThenWalksOn) {
  engine.CreateObject("Autoplay").AddComponent<AutoplayDriver>();
  holdStick_ = false;
  Place({5, 0, -10}, {5, 0, -12});
  principal->angry = true;
  ASSERT_TRUE(RunUntil([&] { return InDetention(); }, 5));
  const Vec3 held = player->transform().position();
  ASSERT_TRUE(RunUntil([&] { return !door->bDoorLocked; }, 16));
  EXPECT_TRUE(LogHas("Autoplay: serving detention, 15 s"));
  EXPECT_LT(FlatDistance(player->transform().position(), held), 0.2f) << "it sat still";
  EXPECT_EQ(player->guiltType, "") << "no rule broken";
  // Out through the office door, on its way to a notebook.
  ASSERT_TRUE(RunUntil([&] { return player->transform().position().x > 2.5f; }, 20))
      << "still in the office at " << player->transform().position().x << ", "
      << player->transform().position().z;
  EXPECT_TRUE(LogHas("Autoplay: detention over"));
  EXPECT_NE(player->guiltType, "escape");
}

}  // namespace
}  // namespace sn::testing
