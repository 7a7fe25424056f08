// The principal in a small world: the detention table and its cap, the rule line of each guilt
// type, the scolding line's odds, the half-second sight rule, the office's hold on an angry
// principal, the announcement queue (order and a full queue) and the detention notice.

#include "game/characters/AudioQueueScript.h"
#include "game/characters/DetentionTextScript.h"
#include "game/characters/PrincipalScript.h"
#include "game/doors/DoorScript.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

const std::string kSounds = "sounds/principal/";

// Puts a principal at the origin and a player 8 units ahead on z, and fills in by hand the
// references and clips a scene would supply. Tests of sight and playback step frames; tests of
// detentions and rule lines mostly call the principal's methods directly, so their results can be
// read before time passes.
class PrincipalScriptTest : public ChaseFixture {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    Floor({0, 0, 0}, {60, 0, 60});
    GameObject& p = Player({0, 0, 8});
    playerScript = &p.AddComponent<PlayerScript>();
    playerCollider = p.GetComponent<CapsuleCollider>();
    GameObject& office = Object("Door", {10, 0, 0});
    door = &office.AddComponent<DoorScript>();
    GameObject& o = Object("Principal", {0, 0, 0});
    o.AddComponent<AudioSource>();
    queue = &o.AddComponent<AudioQueueScript>();
    principal = &o.AddComponent<PrincipalScript>();
    principal->player = &p.transform();
    principal->playerScript = playerScript;
    principal->officeDoor = door;
    principal->sightHeight = 1.5f;
    // The clips are appended in the order of the lock times, so one detention index picks both the
    // seconds and the clip that names them: index 0 gives 15 and time_15.wav, index 4 gives 99 and
    // time_99.wav.
    principal->audTimes.clear();
    for (int s : {15, 30, 45, 60, 99})
      principal->audTimes.push_back(Clip("time_" + std::to_string(s) + ".wav"));
    principal->audScolds = {Clip("scold_1.wav"), Clip("scold_2.wav"), Clip("scold_3.wav")};
    principal->audDetention = Clip("detention.wav");
    principal->aud_Delay = Clip("delay.wav");
    principal->audNoRunning = Clip("no_running.wav");
    principal->audNoFaculty = Clip("no_faculty.wav");
    principal->audNoEating = Clip("no_eating.wav");
    principal->audNoDrinking = Clip("no_drinking.wav");
    principal->audNoEscaping = Clip("no_escaping.wav");
    // One frame lets the new components start before a test calls their methods directly.
    Frames(1);
  }
  AssetRef<AudioClip> Clip(const std::string& name) {
    AssetRef<AudioClip> clip{kSounds + name, engine.assets().Load<AudioClip>(kSounds + name)};
    // A clip that fails to load is reported with its path, but the test goes on with the empty
    // reference.
    EXPECT_TRUE(clip) << clip.path;
    return clip;
  }
  /// The paths of the waiting announcements, in playing order.
  std::vector<std::string> Waiting() const {
    std::vector<std::string> paths;
    // Counts by audioInQueue and not by the size of audioQueue, which keeps kSlots entries whether
    // or not they hold a waiting clip.
    for (int i = 0; i < queue->audioInQueue; ++i)
      paths.push_back(queue->audioQueue[static_cast<size_t>(i)].path);
    return paths;
  }
  /// An angry principal touches the player outside the office.
  void Catch() {
    // A detention clears angry and sets inOffice, so both must be put back before the next catch
    // can succeed. No frame runs here, which lets callers compare the lock time and cooldown
    // exactly.
    principal->angry = true;
    principal->inOffice = false;
    principal->OnTriggerStay(*playerCollider);
  }

  PlayerScript* playerScript = nullptr;
  CapsuleCollider* playerCollider = nullptr;
  DoorScript* door = nullptr;
  AudioQueueScript* queue = nullptr;
  PrincipalScript* principal = nullptr;
};

// The count of past detentions is the index into the lock table and stops at 4. The first catch
// uses index 0 (15 s) and leaves 1; the fifth uses index 4 (99 s) and leaves 4, so later ones stay
// at 99.
TEST_F(PrincipalScriptTest, EachDetentionLocksTheOfficeLongerUpToNinetyNineSeconds) {
  const int lock[] = {15, 30, 45, 60, 99, 99, 99};
  for (int k = 0; k < 7; ++k) {
    // No frame plays the clips between rounds, so without this the second round would find eight
    // waiting instead of four.
    queue->ClearAudioQueue();
    // Moves the player off the detention spot, so that the position check below proves this catch
    // moved him and not the previous one.
    playerScript->transform().SetPosition({20, 0, 20});
    Catch();
    const std::string length = kSounds + "time_" + std::to_string(lock[k]) + ".wav";
    EXPECT_FLOAT_EQ(door->lockTime, static_cast<float>(lock[k])) << "detention " << k + 1;
    EXPECT_TRUE(door->bDoorLocked);
    const std::vector<std::string> waiting = Waiting();
    ASSERT_EQ(waiting.size(), 4u) << "detention " << k + 1;
    EXPECT_EQ(waiting[0], kSounds + "delay.wav");
    EXPECT_EQ(waiting[1], length) << "detention " << k + 1;
    EXPECT_EQ(waiting[2], kSounds + "detention.wav");
    // A match at position 0 means the path starts with this prefix; which scolding line follows is
    // random.
    EXPECT_EQ(waiting[3].rfind(kSounds + "scold_", 0), 0u) << waiting[3];
    EXPECT_EQ(principal->detentions, std::min(k + 1, 4));
    EXPECT_FALSE(principal->angry);
    EXPECT_TRUE(principal->inOffice);
    EXPECT_FLOAT_EQ(principal->coolDown, 5);
    // Both stand at their spots, the player facing him (its own yaw too, or the turn is lost).
    EXPECT_LT(math::Distance(principal->transform().position(), {0, 0, -4}), 1e-4f);
    EXPECT_LT(math::Distance(playerScript->transform().position(), {0, 0, -2}), 1e-4f);
    EXPECT_LT(math::Distance(playerScript->playerRotation * math::kForward, {0, 0, -1}), 1e-4f);
  }
}

// A bad count is pulled to the nearest valid index: -3 acts as 0 and ends at 1, 40 acts as 4 and
// stays at 4. With a two-entry table, count 3 takes the last entry, 40 s, yet still advances to 4.
// An empty table falls back to 15 s.
TEST_F(PrincipalScriptTest, DamagedDetentionSettingsStayWithinTheirTables) {
  struct Case {
    const char* what;
    int detentions;
    std::vector<int> lockTime;
    size_t timeClips;
    float lock;
    int after;
  };
  const Case cases[] = {
      {"count below the table", -3, {15, 30, 45, 60, 99}, 5, 15, 1},
      {"count above the cap", 40, {15, 30, 45, 60, 99}, 5, 99, 4},
      {"short lock table", 3, {20, 40}, 5, 40, 4},
      {"no lock table", 0, {}, 5, 15, 1},
      {"no length clips", 2, {15, 30, 45, 60, 99}, 0, 45, 3},
  };
  for (const Case& c : cases) {
    queue->ClearAudioQueue();
    principal->detentions = c.detentions;
    principal->lockTime = c.lockTime;
    // Shrinking to zero discards the loaded clips, and growing again would add empty references,
    // so the case without clips has to come last.
    principal->audTimes.resize(c.timeClips);
    Catch();
    EXPECT_FLOAT_EQ(door->lockTime, c.lock) << c.what;
    EXPECT_EQ(principal->detentions, c.after) << c.what;
    // Without a length clip the lock still applies; just that one announcement is left out, giving
    // three instead of four.
    EXPECT_EQ(queue->audioInQueue, c.timeClips ? 4 : 3) << c.what;
  }
}

TEST_F(PrincipalScriptTest, AnAngryPrincipalInTheOfficeDetainsNobodyUntilHeHasLeftIt) {
  GameObject& volume = Object("Office Trigger", {0, 0, -4});
  auto& box = volume.AddComponent<BoxCollider>();
  box.SetTrigger(true);
  principal->angry = true;
  principal->OnTriggerStay(box);
  principal->OnTriggerStay(*playerCollider);
  EXPECT_TRUE(principal->angry) << "no detention from inside the office";
  // Zero shows that the door was not locked by the refused catch; the 15 below is the first
  // detention's time.
  EXPECT_FLOAT_EQ(door->lockTime, 0);
  principal->OnTriggerExit(box);
  principal->OnTriggerStay(*playerCollider);
  EXPECT_FALSE(principal->angry);
  EXPECT_FLOAT_EQ(door->lockTime, 15);
}

// A null line means that nothing may be queued. "Running" with a capital checks that rule names
// match by exact case. The whistle must vanish even for an unknown rule, since the expected queue
// is then empty.
TEST_F(PrincipalScriptTest, EachRuleHasItsLineAndAnyOtherNone) {
  const std::pair<const char*, const char*> rules[] = {
      {"faculty", "no_faculty.wav"}, {"running", "no_running.wav"}, {"food", "no_eating.wav"},
      {"drink", "no_drinking.wav"},  {"escape", "no_escaping.wav"}, {"", nullptr},
      {"Running", nullptr},          {"sleeping", nullptr},
  };
  for (const auto& [rule, line] : rules) {
    queue->QueueAudio(Clip("whistle.wav"));  // a waiting clip the rule line replaces
    playerScript->guiltType = rule;
    principal->CorrectPlayer();
    const std::vector<std::string> expected =
        line ? std::vector<std::string>{kSounds + line} : std::vector<std::string>{};
    EXPECT_EQ(Waiting(), expected) << "rule '" << rule << "'";
  }
}

TEST_F(PrincipalScriptTest, TheMiddleScoldingLineComesTwiceAsOftenAsEitherOther) {
  std::map<std::string, int> heard;
  const int detentions = 4000;
  for (int k = 0; k < detentions; ++k) {
    queue->ClearAudioQueue();
    Catch();
    // The scolding line is queued last, so the back of the list is the one drawn.
    ++heard[Waiting().back()];
  }
  ASSERT_EQ(heard.size(), 3u);
  // Out of 4000 draws the expected counts are 1000, 2000 and 1000, each within 160. That is about
  // five standard deviations, so chance hardly ever fails the test, while even odds (about 1333
  // each) would.
  EXPECT_NEAR(heard[kSounds + "scold_1.wav"], detentions / 4, detentions / 25);
  EXPECT_NEAR(heard[kSounds + "scold_2.wav"], detentions / 2, detentions / 25);
  EXPECT_NEAR(heard[kSounds + "scold_3.wav"], detentions / 4, detentions / 25);
}

TEST_F(PrincipalScriptTest, ARuleBreakMustBeSeenHalfASecondWithoutABreak) {
  // The wall stands between the principal at z 0 and the player at z 8. Switching its collider on
  // and off blocks and opens the view without moving anyone.
  GameObject& wall = Wall({0, 0, 4}, {4, 0, 0.5f});
  auto* cover = wall.GetComponent<BoxCollider>();
  cover->SetEnabled(false);
  // Renews the guilt before each frame so that it cannot run out during the sighting, and stops as
  // soon as he is angry.
  const auto watch = [&](int frames) {
    for (int i = 0; i < frames && !principal->angry; ++i) {
      playerScript->ResetGuilt("faculty", 5);
      Frames(1);
    }
  };
  // The covered frames give the principal a failed look, which resets his sighting; the cover is
  // off again before the next watch begins.
  const auto hide = [&] {
    cover->SetEnabled(true);
    Frames(2);
    cover->SetEnabled(false);
  };
  watch(22);  // 0.44 s
  EXPECT_TRUE(principal->seesRuleBreak);
  EXPECT_FALSE(principal->angry);
  hide();
  EXPECT_FALSE(principal->seesRuleBreak);
  EXPECT_FLOAT_EQ(principal->timeSeenRuleBreak, 0) << "an interrupted sighting is forgotten";
  // Together the two sightings last 0.88 s, well over the half second, so a timer that was not
  // reset would make him angry here.
  watch(22);
  EXPECT_FALSE(principal->angry) << "two short sightings do not add up";

  hide();
  int frames = 0;
  // Steps one frame at a time to measure the delay. At 0.02 s a frame, half a second is 25 frames
  // and the upper bound allows 27; the limit of 40 ends the loop if he never gets angry.
  for (; frames < 40 && !principal->angry; ++frames)
    watch(1);
  EXPECT_TRUE(principal->angry);
  EXPECT_GE(frames * Time::kFixedDeltaTime, PrincipalScript::kSightSeconds - 1e-4f);
  EXPECT_LE(frames * Time::kFixedDeltaTime, PrincipalScript::kSightSeconds + 0.05f);
  EXPECT_EQ(Waiting(), std::vector<std::string>{kSounds + "no_faculty.wav"})
      << "the rule named at once";
}

// Guilt falls by one a second, so 0.1 outlasts the first 3 frames but is gone after about 5. All
// 33 frames last 0.66 s, longer than the sight rule needs, so staying calm shows that the sighting
// ended with the guilt.
TEST_F(PrincipalScriptTest, RunningGuiltThatRunsOutIsNoLongerSeen) {
  playerScript->ResetGuilt("running", 0.1f);
  Frames(3);
  EXPECT_TRUE(principal->seesRuleBreak);
  Frames(30);
  EXPECT_FALSE(principal->seesRuleBreak);
  EXPECT_FALSE(principal->angry);
  EXPECT_FLOAT_EQ(principal->timeSeenRuleBreak, 0);
}

TEST_F(PrincipalScriptTest, AnnouncementsPlayBackToBackInTheOrderQueued) {
  Log::Get().ClearCapture();
  const AssetRef<AudioClip> delay = Clip("delay.wav");
  for (const AssetRef<AudioClip>& clip : {delay, Clip("time_15.wav"), Clip("detention.wav")})
    queue->QueueAudio(clip);
  // The second starts only once the first has played out.
  const int delayFrames = static_cast<int>(delay->length() / Time::kFixedDeltaTime);
  // Stops just short of the first clip's end. Two are waiting because a clip leaves the queue when
  // it starts playing.
  Frames(delayFrames - 2);
  EXPECT_EQ(queue->audioInQueue, 2);
  Frames(10 * 50);
  std::vector<std::string> started;
  for (const LogLine& line : Log::Get().Captured()) {
    // 14 is the length of the prefix "Announcement: ", which leaves the clip's path.
    if (line.text.rfind("Announcement: ", 0) == 0) started.push_back(line.text.substr(14));
  }
  EXPECT_EQ(started, (std::vector<std::string>{kSounds + "delay.wav", kSounds + "time_15.wav",
                                               kSounds + "detention.wav"}));
  EXPECT_EQ(queue->audioInQueue, 0);
}

TEST_F(PrincipalScriptTest, AFullQueueDropsTheNewClipAndKeepsTheWaitingOnes) {
  const AssetRef<AudioClip> first = Clip("delay.wav"), other = Clip("whistle.wav");
  ASSERT_TRUE(queue->QueueAudio(first));
  // Starts at 1 because the first clip already fills a slot. Using a different clip for the rest
  // makes an overwritten front or back visible.
  for (int i = 1; i < AudioQueueScript::kSlots; ++i)
    ASSERT_TRUE(queue->QueueAudio(other)) << i;
  Log::Get().ClearCapture();
  EXPECT_FALSE(queue->QueueAudio(Clip("detention.wav")));
  EXPECT_TRUE(LogHas("Announcement queue full"));
  EXPECT_EQ(queue->audioInQueue, AudioQueueScript::kSlots);
  ASSERT_EQ(queue->audioQueue.size(), static_cast<size_t>(AudioQueueScript::kSlots));
  EXPECT_EQ(queue->audioQueue.front().path, first.path);
  EXPECT_EQ(queue->audioQueue.back().path, other.path);
  queue->UnqueueAudio();
  EXPECT_TRUE(queue->QueueAudio(Clip("detention.wav"))) << "a freed slot takes a clip again";
  // Removing the front moves the others up, so the new clip lands in the last slot.
  EXPECT_EQ(queue->audioQueue.back().path, kSounds + "detention.wav");

  // A count from a damaged scene never reaches past the slots.
  for (int count : {1000, -7}) {
    queue->audioInQueue = count;
    queue->UnqueueAudio();
    queue->QueueAudio(first);
    Frames(1);
    EXPECT_GE(queue->audioInQueue, 0) << count;
    EXPECT_LE(queue->audioInQueue, AudioQueueScript::kSlots) << count;
  }
}

// Rounding up keeps the notice from showing 0 while the door is still locked: 0.01 reads as 1,
// whereas exactly 15 stays 15. At zero or below the text is empty, and a huge time is capped at
// 999999.
TEST_F(PrincipalScriptTest, TheNoticeShowsTheSecondsLeftRoundedUp) {
  const std::pair<float, const char*> cases[] = {
      {15.2f, "You have detention! \n16 seconds remain!"},
      {15.0f, "You have detention! \n15 seconds remain!"},
      {0.01f, "You have detention! \n1 seconds remain!"},
      {0.0f, ""},
      {-0.3f, ""},
      {1e30f, "You have detention! \n999999 seconds remain!"},
  };
  for (const auto& [lockTime, notice] : cases)
    EXPECT_EQ(DetentionTextScript::Notice(lockTime), notice) << lockTime;
}

}  // namespace
}  // namespace sn::testing
