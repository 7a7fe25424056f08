// The game controller: the controls step (pause, quit, time scale), the stamina warning, the
// notebook counter and stages, and the game-over clock with its buzz, countdown, ad and continue.

#include <cmath>

#include "GameWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/TextForm.h"
#include "platform/ui/UiText.h"

namespace sn {
namespace {

/// Stands in for an entrance: records the "Lower" and "Raise" messages it receives, in order,
/// into one shared list.
class EntranceProbe : public Component {
  SN_COMPONENT(EntranceProbe, Component)

 public:
  std::vector<std::string>* calls = nullptr;
  static void Describe(TypeBuilder<EntranceProbe>& t) {
    t.Message("Lower", &EntranceProbe::Lower).Message("Raise", &EntranceProbe::Raise);
  }
  void Lower() { calls->push_back(gameObject().name() + " Lower"); }
  void Raise() { calls->push_back(gameObject().name() + " Raise"); }
};

class GameControllerTest : public GameWorldFixture {
 protected:
  void SetUp() override {
    BuildWorld();
    Frames(1);  // Start
  }
  float timeScale() { return engine->time().timeScale(); }
  std::string scene() { return engine->activeScene()->name(); }
};

TEST_F(GameControllerTest, StartShowsTheCounterAndTheAimingDot) {
  EXPECT_EQ(notebookCount->text, "0/7");
  EXPECT_TRUE(reticle->activeSelf());
  EXPECT_FLOAT_EQ(gc->gameOverDelay, 0.5f);
  EXPECT_EQ(gc->itemNames.size(), 8u);
  EXPECT_EQ(gc->itemNames[6], "Varno Anti Hearing and Disorienting Tape");
}

TEST_F(GameControllerTest, PauseFreezesTimeAndResumesIt) {
  Tap("Pause");
  Frames(1);
  EXPECT_TRUE(gc->gamePaused);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(pauseText->activeSelf());
  Frames(10);  // stays paused
  EXPECT_EQ(timeScale(), 0);

  Tap("Pause");
  Frames(1);
  EXPECT_FALSE(gc->gamePaused);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(pauseText->activeSelf());
}

TEST_F(GameControllerTest, QuitLeavesForTheMenuOnlyWhilePaused) {
  Tap("Quit");
  Frames(1);
  EXPECT_EQ(scene(), "Test");

  Tap("Pause");
  Frames(1);
  Tap("Quit");
  Frames(1);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(timeScale(), 0);  // quitting does not reset the time scale
}

TEST_F(GameControllerTest, PauseAndQuitInOneFramePauseThenQuit) {
  SetButton("Pause", true);
  SetButton("Quit", true);
  Frames(2);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(GameControllerTest, AMathGameHoldsTimeAndIgnoresTheButtons) {
  gc->learningActive = true;
  Tap("Pause");
  Frames(1);
  EXPECT_FALSE(gc->gamePaused);
  EXPECT_EQ(timeScale(), 0);
  gc->learningActive = false;
  Frames(1);
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(GameControllerTest, StaminaWarningFollowsTheSignOfStamina) {
  struct Case {
    float stamina;
    bool before;
    bool after;
  };
  const Case cases[] = {
      {-5, false, true}, {-5, true, true}, {10, true, false}, {0, true, true}, {0, false, false}};
  for (const Case& c : cases) {
    warning->SetActive(c.before);
    player->stamina = c.stamina;
    player->maxStamina = c.stamina > 0 ? c.stamina : 100;  // standing must not refill past 0
    player->staminaRate = 0;
    Frames(1);
    EXPECT_EQ(warning->activeSelf(), c.after) << "stamina " << c.stamina;
  }
}

TEST_F(GameControllerTest, NotebooksCountUpAndTheSeventhStartsTheFinale) {
  for (int i = 1; i <= 6; ++i)
    gc->CollectNotebook();
  EXPECT_EQ(notebookCount->text, "6/7");
  EXPECT_FALSE(gc->finaleMode);
  gc->CollectNotebook();
  EXPECT_EQ(notebookCount->text, "7/7");
  EXPECT_TRUE(gc->finaleMode);
}

TEST_F(GameControllerTest, ChaseModeLowersTheEntrancesBringsOutTheCharactersAndStopsTheMusic) {
  std::vector<std::string> calls;
  Ref<GameObject>* entrances[] = {&gc->entrance_0, &gc->entrance_1, &gc->entrance_2,
                                  &gc->entrance_3};
  for (int i = 0; i < 4; ++i) {
    GameObject& e = engine->CreateObject("Entrance " + std::to_string(i));
    e.AddComponent<EntranceProbe>().calls = &calls;
    *entrances[i] = &e;
  }
  GameObject& tutor = engine->CreateObject("Tutor");
  GameObject& teacher = engine->CreateObject("Varno");
  teacher.SetActive(false);
  GameObject& principal = engine->CreateObject("Principal");
  principal.SetActive(false);
  gc->varnoTutor = &tutor;
  gc->varno = &teacher;
  gc->principal = &principal;  // the crafters, girl, sweeper and bully are missing: skipped
  AudioSource& school = engine->CreateObject("School Music").AddComponent<AudioSource>();
  AudioSource& learn = engine->CreateObject("Learn Music").AddComponent<AudioSource>();
  school.clip = gc->aud_buzz;
  school.loop = true;
  learn.clip = gc->aud_buzz;
  learn.loop = true;
  school.Play();
  learn.Play();
  gc->schoolMusic = &school;
  gc->learnMusic = &learn;
  gc->aud_Hang = gc->aud_buzz;
  AudioSource& device = *gc->audioDevice;

  gc->GetAngry(1);  // not in chase mode yet: starts it
  EXPECT_TRUE(gc->spoopMode);
  EXPECT_EQ(calls, (std::vector<std::string>{"Entrance 0 Lower", "Entrance 1 Lower",
                                             "Entrance 2 Lower", "Entrance 3 Lower"}));
  EXPECT_FALSE(tutor.activeSelf());
  EXPECT_TRUE(teacher.activeSelf());
  EXPECT_TRUE(principal.activeSelf());
  EXPECT_EQ(device.oneShotCount(), 1u);  // the chase sound
  EXPECT_FALSE(school.isPlaying());
  EXPECT_FALSE(learn.isPlaying());

  // In chase mode GetAngry goes to the teacher (none here) and does not start it again.
  gc->GetAngry(1);
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(device.oneShotCount(), 1u);

  // The seventh notebook raises the entrances in order.
  calls.clear();
  gc->notebooks = 6;
  gc->CollectNotebook();
  EXPECT_EQ(calls, (std::vector<std::string>{"Entrance 0 Raise", "Entrance 1 Raise",
                                             "Entrance 2 Raise", "Entrance 3 Raise"}));
}

TEST_F(GameControllerTest, ClosingTheMathGameRefillsStaminaAndRewardsOnlyThePerfectFirstNotebook) {
  struct Case {
    int notebooks;
    bool chase;  // a wrong answer started chase mode
    float stamina, staminaAfter;
    bool quarterOut;
    size_t tutorLines, deviceLines;  // the prize line / the all-notebooks line
  };
  const Case cases[] = {
      {1, false, 30, 100, true, 1, 0},    // all three right: the quarter and the prize line
      {1, true, 30, 100, false, 0, 0},    // a wrong answer: nothing
      {3, true, 150, 150, false, 0, 0},   // above 100 after the energy bar: kept
      {7, true, -5, 100, false, 0, 1},    // the last notebook: the all-notebooks line
      {7, false, 100, 100, false, 0, 1},  // (finale without chase mode)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.notebooks << " notebooks, chase " << c.chase);
    GameObject& quarter = engine->CreateObject("Pickup_Quarter");
    quarter.SetActive(false);
    gc->quarter = &quarter;
    AudioSource& tutor = engine->CreateObject("Tutor Voice").AddComponent<AudioSource>();
    gc->tutorVarno = &tutor;
    gc->aud_Prize = gc->aud_buzz;
    gc->aud_AllNotebooks = gc->aud_buzz;
    AudioSource& device = *gc->audioDevice;
    device.Stop();
    GameObject& mathGame = engine->CreateObject("MathGame");
    gc->notebooks = c.notebooks;
    gc->spoopMode = c.chase;

    gc->ActivateLearningGame();
    EXPECT_TRUE(gc->learningActive);
    EXPECT_FALSE(reticle->activeSelf());
    player->stamina = c.stamina;
    gc->DeactivateLearningGame(mathGame);
    EXPECT_FALSE(gc->learningActive);
    EXPECT_FALSE(mathGame.activeSelf());
    EXPECT_TRUE(reticle->activeSelf());
    EXPECT_FLOAT_EQ(player->stamina, c.staminaAfter);
    EXPECT_EQ(quarter.activeSelf(), c.quarterOut);
    EXPECT_EQ(tutor.oneShotCount(), c.tutorLines);
    EXPECT_EQ(device.oneShotCount(), c.deviceLines);
    engine->DestroyImmediate(quarter);
    engine->DestroyImmediate(tutor.gameObject());
    engine->DestroyImmediate(mathGame);
  }
}

TEST_F(GameControllerTest, UseStillWorksWhilePausedAndDuringTheGameOver) {
  Tap("Pause");
  Frames(1);
  ASSERT_TRUE(gc->gamePaused);
  gc->CollectItem(1);
  Tap("Use");
  Frames(1);
  EXPECT_EQ(gc->item[0], 0);
  EXPECT_FLOAT_EQ(player->stamina, 200);

  Tap("Pause");
  Frames(1);
  player->gameOver = true;
  Frames(40);  // into the countdown
  ASSERT_EQ(timeScale(), 0);
  player->stamina = 10;
  gc->CollectItem(1);
  Tap("Use");
  Frames(1);
  EXPECT_EQ(gc->item[0], 0);
  EXPECT_FLOAT_EQ(player->stamina, 200);
}

// The game-over clock, replayed with the controller's own float arithmetic: returns the number of
// frames of `dt` until the return to scene 0, and the delay at that frame.
int FramesUntilReturn(float dt, float& delayAtReturn) {
  float d = 0.5f;
  int frames = 0;
  while (d > 0) {
    d -= dt;
    ++frames;
  }
  do {
    d -= dt;
    ++frames;
  } while (!(d < -4));
  delayAtReturn = d;
  return frames;
}

TEST_F(GameControllerTest, GameOverBuzzesCountsDownShowsTheAdAndReturnsToSceneZero) {
  AudioSource& source = *gc->GetComponent<AudioSource>();
  float delayAtReturn = 0;
  const int total = FramesUntilReturn(kFrame, delayAtReturn);
  player->gameOver = true;

  // Buzz phase: half a second of unscaled time, a new buzz every frame.
  Frames(10);
  EXPECT_EQ(timeScale(), 0);
  EXPECT_GE(source.oneShotCount(), 2u);
  EXPECT_FALSE(gameOverPanel->activeSelf());
  Frames(21);  // 31 frames > 0.5 s
  EXPECT_TRUE(gameOverPanel->activeSelf());

  // Countdown: 3, 2, 1 while the continue button is offered.
  Frames(10);
  EXPECT_EQ(lblCounter->text, "3");
  EXPECT_FALSE(source.isPlaying());
  Frames(60);
  EXPECT_EQ(lblCounter->text, "2");
  Frames(60);
  EXPECT_EQ(lblCounter->text, "1");
  EXPECT_TRUE(btnContinue->activeSelf());
  EXPECT_FALSE(Logged("Show Ad"));
  Frames(60);  // 3 s into the countdown: the ad, and the offer is withdrawn
  EXPECT_TRUE(Logged("Show Ad"));
  EXPECT_FALSE(btnContinue->activeSelf());
  EXPECT_FALSE(lblCounter->gameObject().activeSelf());

  // The return to scene 0 comes at exactly the frame the clock passes -4.
  const std::string line = "Load scene 0 " + ToText(delayAtReturn) + " False True";
  int frames = 10 + 21 + 10 + 60 + 60 + 60;
  while (!Logged(line) && frames < total + 10) {
    EXPECT_EQ(scene(), "Test");
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, total) << line;
  EXPECT_EQ(scene(), "School");
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(GameControllerTest, ContinueResumesAndASecondCatchHasNoCountdown) {
  player->gameOver = true;
  Frames(31 + 70);  // into the countdown
  EXPECT_EQ(lblCounter->text, "2");
  gc->Continue();
  EXPECT_FALSE(player->gameOver);
  EXPECT_FALSE(gameOverPanel->activeSelf());
  EXPECT_FALSE(btnContinue->activeSelf());
  EXPECT_FLOAT_EQ(gc->gameOverDelay, 0.5f);
  EXPECT_FALSE(gc->dontGameOver);
  Frames(1);
  EXPECT_EQ(timeScale(), 1);

  // Caught again: the panel comes back without the countdown or the continue button, the ad is
  // still shown once the hidden countdown runs out, and the game returns to scene 0.
  player->gameOver = true;
  Frames(31);
  EXPECT_TRUE(gameOverPanel->activeSelf());
  EXPECT_FALSE(btnContinue->activeSelf());
  EXPECT_FALSE(lblCounter->gameObject().activeSelf());
  Frames(181);
  EXPECT_TRUE(Logged("Show Ad"));
  Frames(60);
  EXPECT_EQ(scene(), "School");
}

TEST_F(GameControllerTest, TheEnergyBarDoublesStaminaAndIsARuleBreak) {
  gc->CollectItem(1);
  EXPECT_EQ(gc->item[0], 1);
  Tap("Use");
  Frames(1);
  EXPECT_FLOAT_EQ(player->stamina, 200);
  EXPECT_EQ(gc->item[0], 0);
  EXPECT_EQ(player->guiltType, "food");
  EXPECT_FLOAT_EQ(player->guilt, 1);
}

TEST_F(GameControllerTest, ItemsFillTheFirstEmptySlotThenReplaceTheSelectedOne) {
  gc->CollectItem(5);
  gc->CollectItem(6);
  gc->CollectItem(2);
  gc->SelectSlot(1);
  gc->CollectItem(4);
  EXPECT_EQ(gc->item, (std::vector<int>{5, 4, 2}));
  gc->LoseItem(0);
  gc->CollectItem(3);
  EXPECT_EQ(gc->item, (std::vector<int>{3, 4, 2}));
}

TEST_F(GameControllerTest, ASceneListOfOtherThanThreeSlotsIsMadeThree) {
  for (const std::vector<int>& given :
       {std::vector<int>{}, std::vector<int>{5}, std::vector<int>{1, 2, 3, 4}}) {
    GameObject& o = engine->CreateObject("Other Controller");
    o.SetActive(false);  // fields are in place before Awake, as from a scene file
    GameControllerScript& other = o.AddComponent<GameControllerScript>();
    other.item = given;
    o.SetActive(true);
    ASSERT_EQ(other.item.size(), 3u) << given.size();
    other.CollectItem(6);
    other.CollectItem(6);
    other.CollectItem(6);
    other.CollectItem(2);  // all full: replaces the selected slot
    EXPECT_EQ(other.item[0], 2);
    EXPECT_TRUE(Logged("GameControllerScript: 'item' has " + std::to_string(given.size()) +
                       " slots; using 3"));
    engine->DestroyImmediate(o);
  }
}

TEST_F(GameControllerTest, ASelectedSlotOutsideTheThreeBecomesSlotZero) {
  for (const int given : {-1, 3, 1000}) {
    GameObject& o = engine->CreateObject("Other Controller");
    o.SetActive(false);
    GameControllerScript& other = o.AddComponent<GameControllerScript>();
    other.itemSelected = given;
    o.SetActive(true);
    EXPECT_EQ(other.itemSelected, 0) << given;
    other.CollectItem(6);  // before Start, as a message from another component's Awake could
    EXPECT_EQ(other.item[0], 6);
    engine->DestroyImmediate(o);
  }
}

}  // namespace
}  // namespace sn
