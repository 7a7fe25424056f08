// The bully and the sweeper in the School as shipped: both wait, inactive, until chase mode;
// the bully appears in a hallway, taunts once, takes an item from a player who walks into him
// and turns an empty-handed one away with the pass button; the sweeper sets out from the
// janitor's closet, carries the player and the teacher along and comes home again.

#include <algorithm>
#include <cmath>

#include "game/autoplay/AutoplayBullySweeper.h"
#include "game/characters/BullyScript.h"
#include "game/characters/RovivEffectScript.h"
#include "game/characters/SweepScript.h"
#include "game/control/DataBase.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "tests/game/SchoolFixture.h"

namespace sn::testing {
namespace {

class SchoolBullySweeperTest : public SchoolFixture {
 protected:
  void SetUp() override {
    SchoolFixture::SetUp();
    if (HasFatalFailure()) return;
    bully = engine.FindObjectOfType<BullyScript>(true);
    sweep = engine.FindObjectOfType<SweepScript>(true);
    ASSERT_TRUE(bully && sweep);
    Frames(1);
  }
  /// Runs frames until `done` or `seconds` of game time; whether `done` came true. The walk
  /// is written before every frame, as the on-screen stick writes its own value each frame.
  template <class Done>
  bool RunUntil(Done done, float seconds) {
    for (int frame = 0; frame * Time::kFixedDeltaTime < seconds; ++frame) {
      if (done()) return true;
      InputManager::Instance(engine).SetAxis("Vertical", walk_);
      Frames(1);
    }
    return done();
  }
  /// The bully comes out in the next frame; where he stands.
  Vec3 BullyAppears() {
    bully->waitTime = 0;
    Frames(1);
    EXPECT_TRUE(bully->active);
    return bully->transform().position();
  }
  /// The player stands `distance` units from the bully along his hall, facing him.
  void FaceBullyFrom(float distance) {
    const Vec3 at = bully->transform().position();
    // The cross halls run east-west; the spine and the side halls north-south.
    const bool alongZ =
        std::abs(at.x - 5) < 2 || std::abs(at.x + 47) < 2 || std::abs(at.x - 57) < 2;
    const Vec3 away = alongZ ? Vec3(0, 0, at.z < 60 ? 1 : -1) : Vec3(at.x < 5 ? 1 : -1, 0, 0);
    player->transform().SetPosition(at + away * distance);
    player->playerRotation = math::LookRotation(-away);
    Frames(2);
  }
  void Walk(float vertical) { walk_ = vertical; }
  bool BullySays(const std::vector<AssetRef<AudioClip>>& lines) const {
    const auto playing = bully->audioDevice->playingClips();
    return std::any_of(lines.begin(), lines.end(), [&](const AssetRef<AudioClip>& line) {
      return std::find(playing.begin(), playing.end(), line.get()) != playing.end();
    });
  }
  bool IsHallwayLocation(Vec3 p) const {
    const auto& locations = bully->wanderer->newLocation;
    for (size_t i = 0; i <= locations.size() / 2; ++i) {
      if (locations[i] && FlatDistance(locations[i]->position(), p) < 0.01f) return true;
    }
    return false;
  }

  BullyScript* bully = nullptr;
  SweepScript* sweep = nullptr;

 private:
  float walk_ = 0;
};

TEST_F(SchoolBullySweeperTest, BothWaitInactiveUntilChaseModeOutOfSightOrAtHome) {
  EXPECT_FALSE(bully->gameObject().activeSelf());
  EXPECT_FALSE(sweep->gameObject().activeSelf());
  EXPECT_EQ(sweep->gameObject().name(), "Vodoz Erori");
  EXPECT_EQ(gc->bully.get(), &bully->gameObject());
  EXPECT_EQ(gc->vodozErori.get(), &sweep->gameObject());
  EXPECT_EQ(player->vodozErori.get(), sweep->GetComponent<NavMeshAgent>());
  EXPECT_TRUE(bully->gc && bully->player && bully->wanderer && bully->bullyRenderer &&
              bully->btnPass);
  EXPECT_FALSE(bully->btnPass->activeSelf());
  EXPECT_LT(bully->transform().position().y, -19) << "hidden below the north hall";
  gc->ActivateSpoopMode();
  Frames(1);
  EXPECT_TRUE(bully->gameObject().activeSelf());
  EXPECT_TRUE(sweep->gameObject().activeSelf());
  EXPECT_FALSE(bully->active);
  EXPECT_GE(bully->waitTime, 29.9f);
  EXPECT_GE(sweep->waitTime, 29.9f);
  EXPECT_LT(FlatDistance(sweep->origin, engine.Find("Spots/Sweeper Home")->transform().position()),
            0.5f);
}

TEST_F(SchoolBullySweeperTest, TheBullyTauntsOnceThenTakesTheItemOfAPlayerWhoWalksIntoHim) {
  bully->gameObject().SetActive(true);
  Frames(1);
  const Vec3 at = BullyAppears();
  EXPECT_TRUE(IsHallwayLocation(at));
  EXPECT_GE(math::Distance(at, player->transform().position()), 30.0f);
  EXPECT_FALSE(bully->spoken) << "out of reach of the taunt";

  FaceBullyFrom(12);
  ASSERT_TRUE(RunUntil([&] { return bully->spoken; }, 1)) << "no taunt in plain sight";
  EXPECT_TRUE(BullySays(bully->aud_Taunts));
  ASSERT_TRUE(RunUntil([&] { return !BullySays(bully->aud_Taunts); }, 10));
  EXPECT_FALSE(RunUntil([&] { return BullySays(bully->aud_Taunts); }, 5)) << "a second taunt";

  gc->CollectItem(4);
  ASSERT_EQ(gc->item[0], 4);
  Walk(1);
  const bool taken = RunUntil([&] { return !bully->active; }, 5);
  Walk(0);
  ASSERT_TRUE(taken) << "the player never reached him";
  EXPECT_EQ(gc->item, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(gc->itemText->text, "Nothing");
  EXPECT_TRUE(BullySays(bully->aud_Thanks));
  EXPECT_NEAR(bully->transform().position().y, at.y - BullyScript::kHideDepth, 1e-4f);
  EXPECT_GE(bully->waitTime, 29.9f);
}

TEST_F(SchoolBullySweeperTest, AnEmptyHandedPlayerIsTurnedAwayAndThePassButtonSendsHimOff) {
  bully->gameObject().SetActive(true);
  Frames(1);
  BullyAppears();
  GameObject* button = bully->btnPass.get();
  ASSERT_TRUE(button);
  FaceBullyFrom(4);
  Walk(1);
  ASSERT_TRUE(RunUntil([&] { return button->activeSelf(); }, 3)) << "no refusal";
  Walk(0);
  EXPECT_TRUE(BullySays({bully->aud_Denied}));
  EXPECT_TRUE(bully->active) << "he stays in the way";
  Walk(-1);
  ASSERT_TRUE(RunUntil([&] { return !button->activeSelf(); }, 3)) << "backing off hides it";
  Walk(1);
  ASSERT_TRUE(RunUntil([&] { return button->activeSelf(); }, 3)) << "the second refusal";
  Walk(0);

  Log::Get().ClearCapture();
  button->GetComponent<UiButton>()->Click();
  EXPECT_TRUE(LogHas("Showing Ad: ")) << "the pass shows an interstitial";
  EXPECT_FALSE(bully->active);
  Frames(2);
  EXPECT_FALSE(button->activeSelf()) << "he has gone, and the button with him";
}

// Autoplay turned away empty-handed presses the pass button a moment later, and walks on.
TEST_F(SchoolBullySweeperTest, AutoplayPressesPassWhenTurnedAwayEmptyHanded) {
  bully->gameObject().SetActive(true);
  Frames(1);
  BullyAppears();
  FaceBullyFrom(4);
  AutoplayBullySweeper autoplay;
  Walk(1);
  ASSERT_TRUE(RunUntil([&] { return bully->btnPass->activeSelf(); }, 3));
  Walk(0);
  float waited = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        autoplay.Step(engine, *player, Time::kFixedDeltaTime);
        waited += Time::kFixedDeltaTime;
        return !bully->active;
      },
      3));
  EXPECT_NEAR(waited, AutoplayBullySweeper::kPassDelay, 0.05f);
  EXPECT_TRUE(LogHas("Autoplay: turned away by the bully with empty hands; pressing PASS"));
}

TEST_F(SchoolBullySweeperTest, TheSweeperCarriesThePlayerAndTheTeacherAlongAndComesHome) {
  gc->debugMode = true;  // the teacher may touch the player on the way
  VarnoScript* teacher = DataBase::instance->varno.get();
  ASSERT_TRUE(teacher);
  teacher->gameObject().SetActive(true);
  sweep->gameObject().SetActive(true);
  Frames(1);
  teacher->timeToMove = 1e6f;  // it stands where it is put: only the sweeper moves it
  auto* teacherAgent = teacher->GetComponent<NavMeshAgent>();
  auto* push = teacher->GetComponent<RovivEffectScript>();
  ASSERT_TRUE(teacherAgent && push);
  // Both wait in the east hall just outside the closet door, where every outing passes.
  const Vec3 playerStart{55.6f, 0, 42.2f};
  const Vec3 teacherStart{52.8f, 0, 43.0f};
  ASSERT_TRUE(teacherAgent->Warp(teacherStart));
  player->transform().SetPosition(playerStart);
  sweep->waitTime = 0.5f;
  const Vec3 home = sweep->origin;

  bool playerSwept = false, teacherPushed = false, left = false;
  float playerCarried = 0, teacherCarried = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        playerSwept = playerSwept || player->sweeping;
        teacherPushed = teacherPushed || push->inRoviv;
        playerCarried =
            std::max(playerCarried, FlatDistance(player->transform().position(), playerStart));
        teacherCarried =
            std::max(teacherCarried, FlatDistance(teacher->transform().position(), teacherStart));
        left = left || FlatDistance(sweep->transform().position(), home) > 10;
        return left && !sweep->active && FlatDistance(sweep->transform().position(), home) < 0.5f;
      },
      240))
      << "the sweeper did not come home";
  EXPECT_TRUE(playerSwept);
  EXPECT_TRUE(teacherPushed);
  EXPECT_GT(playerCarried, 3.0f) << "the player was not carried along";
  EXPECT_GT(teacherCarried, 3.0f) << "the teacher was not carried along";
  EXPECT_GE(sweep->waitTime, 0.0f) << "the next outing is ahead";
}

}  // namespace
}  // namespace sn::testing
