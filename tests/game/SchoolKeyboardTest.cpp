// The keyboard School as shipped: the player walks on the engine's key axes at full speed in
// every pressed direction, runs on Shift and turns with the mouse; the reduced controller keeps
// the counter and the slots and nothing else; pickups are taken with a left click on them; the
// notebook opens the self-contained math screen while time runs, which asks one game and stays
// up; the teacher's touch only marks the catch.

#include <stdexcept>

#include "GameCoreFixture.h"
#include "game/control/DataBase.h"
#include "game/control/KeyboardInventoryController.h"
#include "game/control/KeyboardPickup.h"
#include "game/mathgame/KeyboardMathGame.h"
#include "game/mathgame/MathText.h"
#include "game/player/KeyboardPlayer.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "util/Billboard.h"

namespace sn {
namespace {

// Drives the keyboard school scene through simulated device events and checks the resulting game
// state, HUD text and captured log lines. SetUp loads the scene and keeps raw pointers to its
// player, controller and math screen; the helpers then queue key, text and mouse events and run
// frames so the game can read them. Stand places the player directly, so a test starts from a
// known spot without walking there. The pointers belong to the loaded scene, so a test that loads
// a scene again has to fetch them anew before using the helpers.
class SchoolKeyboardTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine->LoadSceneList("scenes/scenes.json"));
    ASSERT_TRUE(engine->LoadSceneNow("SchoolKeyboard")) << engine->lastLoadError();
    db = DataBase::instance.get();
    ASSERT_TRUE(db && db->gameController && db->player && db->mathGame);
    // The database holds base types; each cast gives null if the scene carries a different variant
    // of the component, which the assertion below turns into a failed setup.
    gc = dynamic_cast<KeyboardInventoryController*>(db->gameController.get());
    player = dynamic_cast<KeyboardPlayer*>(db->player.get());
    math = dynamic_cast<KeyboardMathGame*>(db->mathGame.get());
    ASSERT_TRUE(gc && player && math) << "the School's own components are in the variant";
    Frames(2);
  }
  // Queues the event without running a frame, so several keys can be pressed before the game sees
  // them. The caller has to run frames for it to take effect.
  void Push(InputEvent::Type type, KeyCode key = KeyCode::None) {
    InputEvent e;
    e.type = type;
    e.key = key;
    device().Push(e);
  }
  void Hold(KeyCode key, bool held) {
    Push(held ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, key);
  }
  /// A key pressed for two frames and let go, with frames for the press to take effect.
  void PressKey(KeyCode key) {
    Hold(key, true);
    Frames(2);
    Hold(key, false);
    Frames(2);
  }
  void Type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    device().Push(e);
    Frames(1);
  }
  // Takes an absolute position. The game turns by the change from the last position, so a relative
  // move is written as mousePosition() plus an offset.
  void MouseTo(Vec2 at) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.position = at;
    device().Push(e);
    Frames(1);
  }
  // Presses wherever the pointer already is, so MouseTo comes first when the spot matters. Press
  // and release fall in separate frames, so both are seen as changes.
  void Click() {
    InputEvent e;
    e.type = InputEvent::Type::MouseDown;
    e.button = 0;
    e.position = device().mousePosition();
    device().Push(e);
    Frames(1);
    e.type = InputEvent::Type::MouseUp;
    device().Push(e);
    Frames(2);
  }
  void Stand(Vec3 at, Vec3 facing) {
    player->transform().SetPosition(at);
    player->playerRotation = math::LookRotation(facing);
    Frames(5);
  }
  /// The object at "/A/B", active or not (gtest reports the throw as a failure).
  GameObject& Get(const std::string& path) {
    // Drops the leading slash, then splits at the next one: "/HUD/Reticle" gives the root "HUD"
    // and the child path "Reticle". "/MathGame" has no second slash, so the root itself is
    // returned.
    const std::string inner = path.substr(1);
    const size_t slash = inner.find('/');
    for (Scene* scene : engine->loadedScenes()) {
      for (GameObject* root : scene->roots()) {
        if (root->name() != inner.substr(0, slash)) continue;
        if (slash == std::string::npos) return *root;
        if (Transform* t = root->transform().Find(inner.substr(slash + 1))) return t->gameObject();
      }
    }
    // The method returns a reference and so cannot report a missing object as null.
    throw std::runtime_error("no object at " + path);
  }
  Vec3 Velocity() const { return player->rb->velocity(); }
  /// Takes the notebook of Classroom 3 from three units in front of it with E.
  void TakeNotebook() {
    // The facing vector also gives the offset to the notebook, which puts it near (-23, 0, 71).
    Stand(Vec3(-22.5f, 0, 68), Vec3(-0.5f, 0, 3));
    PressKey(KeyCode::E);
  }
  void Answer(const std::string& answer) {
    Type(answer);
    PressKey(KeyCode::Return);
  }
  // Reads the solution of the problem now on screen, formatted as the screen's own numbers are, so
  // it has to be called afresh for each question.
  std::string RightAnswer() const { return MathText::Number(math->solution); }

  DataBase* db = nullptr;
  KeyboardInventoryController* gc = nullptr;
  KeyboardPlayer* player = nullptr;
  KeyboardMathGame* math = nullptr;
};

TEST_F(SchoolKeyboardTest, ADevelopmentBuildsMenuOpensIt) {
  // The flag lives outside the engine and would outlast this test, so its value is remembered here
  // and put back at the end.
  const bool development = BuildInfo::Get().developmentBuild();
  BuildInfo::Get().SetDevelopmentBuild(true);
  ASSERT_TRUE(engine->LoadSceneNow("MainMenu"));
  Frames(1);
  GameObject* entry = engine->Find("/Canvas/Keyboard School Button");
  ASSERT_NE(entry, nullptr);
  entry->GetComponent<UiButton>()->Click();
  Frames(2);
  EXPECT_EQ(engine->activeScene()->name(), "SchoolKeyboard");
  BuildInfo::Get().SetDevelopmentBuild(development);
}

TEST_F(SchoolKeyboardTest, KeysWalkAtFullSpeedInEveryPressedDirection) {
  struct Case {
    std::vector<KeyCode> keys;
    Vec3 local;  // expected direction in the player's own frame
  };
  // About 0.707 on each axis, so the diagonal vector has length 1 and two keys are expected to
  // walk no faster than one.
  const float diagonal = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {{KeyCode::W}, {0, 0, 1}},
      {{KeyCode::S}, {0, 0, -1}},
      {{KeyCode::D}, {1, 0, 0}},
      {{KeyCode::W, KeyCode::D}, {diagonal, 0, diagonal}},
      {{KeyCode::S, KeyCode::A}, {-diagonal, 0, -diagonal}},
      {{KeyCode::W, KeyCode::S}, {0, 0, 0}},
      {{}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Facing +z makes the player's own frame match the world's, so the local direction can be
    // compared with the world velocity without rotating it.
    Stand(Vec3(5, 0, 80), Vec3(0, 0, 1));
    for (KeyCode k : c.keys)
      Hold(k, true);
    Frames(3);
    const Vec3 expected = c.local * player->walkSpeed;
    EXPECT_NEAR(glm::length(Velocity() - expected), 0, 1e-3)
        << c.keys.size() << " keys, expected " << expected.x << ", " << expected.z;
    for (KeyCode k : c.keys)
      Hold(k, false);
    // Lets the released keys drop back to rest before the next case, which would otherwise start
    // with leftover movement.
    Frames(3);
  }
  // The virtual axes of the touch game move it not at all.
  SetAxis("Vertical", 1);
  Frames(3);
  EXPECT_NEAR(glm::length(Velocity()), 0, 1e-3);
}

TEST_F(SchoolKeyboardTest, ShiftRunsAndBreaksTheRuleWhileTheMouseTurnsByTheSensitivity) {
  EXPECT_FLOAT_EQ(player->mouseSensitivity, 1) << "nothing stored: the player can still turn";
  Stand(Vec3(5, 0, 80), Vec3(0, 0, 1));
  Hold(KeyCode::LeftShift, true);
  Hold(KeyCode::W, true);
  Frames(30);
  EXPECT_NEAR(glm::length(Velocity()), player->runSpeed, 1e-3);
  EXPECT_EQ(player->guiltType, "running");
  EXPECT_LT(player->stamina, player->maxStamina);
  Hold(KeyCode::LeftShift, false);
  Hold(KeyCode::W, false);
  Frames(3);

  const float yaw = math::ToEuler(player->playerRotation).y;
  MouseTo(device().mousePosition() + Vec2(100, 0));  // 100 pixels: 10 units of "Mouse X"
  EXPECT_NEAR(math::DeltaAngle(yaw, math::ToEuler(player->playerRotation).y), 10, 1e-3);
  player->mouseSensitivity = 2;
  // 50 pixels left are -5 units, doubled by the sensitivity to -10 degrees. That cancels the first
  // turn, so the yaw is back where it began.
  MouseTo(device().mousePosition() + Vec2(-50, 0));
  EXPECT_NEAR(math::DeltaAngle(yaw, math::ToEuler(player->playerRotation).y), 0, 1e-3);
}

TEST_F(SchoolKeyboardTest, AStoredSensitivityIsTaken) {
  // Stored before the scene is loaded again, because the new player picks the value up as it
  // starts. The check goes through DataBase::instance since the fixture's player belonged to the
  // replaced scene.
  engine->GetService<Preferences>()->SetFloat("MouseSensitivity", 2.5f);
  ASSERT_TRUE(engine->LoadSceneNow("SchoolKeyboard"));
  Frames(1);
  EXPECT_FLOAT_EQ(DataBase::instance->player->mouseSensitivity, 2.5f);
}

TEST_F(SchoolKeyboardTest, MovingAsksForGameLookControl) {
  GameObject& dot = Get("/HUD/Reticle");
  EXPECT_FALSE(dot.activeSelf()) << "the reduced controller does not show it at the start";
  Hold(KeyCode::W, true);
  Frames(3);
  EXPECT_TRUE(dot.activeSelf());
}

TEST_F(SchoolKeyboardTest, TheControllerNeitherPausesNorUsesNorSelects) {
  gc->CollectItem(1);  // an energy bar
  PressKey(KeyCode::Escape);
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1);
  EXPECT_FALSE(gc->gamePaused);
  PressKey(KeyCode::F);
  EXPECT_EQ(gc->item[0], 1) << "no item use";
  PressKey(KeyCode::Alpha2);
  EXPECT_EQ(gc->itemSelected, 0) << "no slot selection";
  // With three full slots the next item replaces slot 0.
  gc->CollectItem(2);
  // Item 1 already lies in slot 0, so 2 and 3 fill slots 1 and 2. The quarter (5) finds no free
  // slot and overwrites slot 0, which is still selected, so its name is the one shown.
  gc->CollectItem(3);
  gc->CollectItem(5);
  EXPECT_EQ(gc->item, (std::vector<int>{5, 2, 3}));
  EXPECT_EQ(gc->itemText->text, "Quarter");
}

TEST_F(SchoolKeyboardTest, SevenNotebooksOnlyShowOnTheCounterAndAnExitOnlyCounts) {
  // A copy taken before the notebooks are collected, to show afterwards that the seventh one has
  // not moved the exit wall.
  const Vec3 wall = Get("/Entrances/South Entrance/Wall").transform().position();
  for (int n = 0; n < 7; ++n)
    gc->CollectNotebook();
  Frames(3);
  EXPECT_EQ(Get("/HUD/Notebooks/Count").GetComponent<UiText>()->text, "7/7");
  EXPECT_FALSE(gc->finaleMode);
  EXPECT_EQ(Get("/Entrances/South Entrance/Wall").transform().position(), wall);
  gc->ExitReached();
  EXPECT_EQ(gc->exitsReached, 1);
  GameObject& screen = Get("/MathGame");
  // Switched on first, so that a controller that did close the screen would be noticed.
  screen.SetActive(true);
  gc->DeactivateLearningGame(screen);
  EXPECT_TRUE(screen.activeSelf()) << "the reduced controller closes no screen";
}

TEST_F(SchoolKeyboardTest, APickupIsTakenByALeftClickOnItNotByTheActionKey) {
  GameObject& quarter = Get("/Pickups/Reward/Pickup_Quarter");
  quarter.SetActive(true);
  Stand(Vec3(5, 0, 69), Vec3(0, 0, 1));
  PressKey(KeyCode::E);
  EXPECT_TRUE(quarter.activeSelf()) << "the Action key is for notebooks and doors";
  // A free cursor aims where it points: first beside the pickup, then at it.
  device().SetCursorLocked(false);
  MouseTo(Vec2(20, 20));
  Click();
  EXPECT_TRUE(quarter.activeSelf());
  const Camera* camera = Camera::Main(*engine);
  ASSERT_NE(camera, nullptr);
  // Projects a point 1.7 units above the pickup's origin, and the result is used directly as the
  // mouse position.
  const Vec3 onScreen =
      camera->WorldToScreenPoint(quarter.transform().position() + Vec3(0, 1.7f, 0));
  MouseTo(Vec2(onScreen.x, onScreen.y));
  Click();
  EXPECT_FALSE(quarter.activeSelf());
  EXPECT_EQ(gc->item[0], 5);
}

TEST_F(SchoolKeyboardTest, ALockedCursorClicksAlongTheView) {
  GameObject& quarter = Get("/Pickups/Reward/Pickup_Quarter");
  quarter.SetActive(true);
  Stand(Vec3(5, 0, 69), Vec3(0, 0, 1));
  // A precondition of this test: with a free cursor the same click at (20, 20) misses the pickup,
  // as the test before shows.
  ASSERT_TRUE(device().cursorLocked());
  MouseTo(Vec2(20, 20));  // wherever the hidden pointer was left
  Click();
  EXPECT_FALSE(quarter.activeSelf());
  EXPECT_EQ(gc->item[0], 5);
}

TEST_F(SchoolKeyboardTest, ANotebookOpensTheMathScreenWhileTimeRunsForOneGameThatStaysUp) {
  TakeNotebook();
  ASSERT_TRUE(math->gameObject().activeSelf());
  EXPECT_EQ(gc->notebooks, 1);
  EXPECT_FALSE(gc->learningActive);
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1);
  EXPECT_EQ(math->problem, 1);
  // One game is three problems. Each pass first checks that a question is open, since an answer
  // typed between questions would not count for the loop.
  for (int p = 1; p <= 3; ++p) {
    ASSERT_TRUE(math->questionInProgress) << p;
    Answer(RightAnswer());
  }
  EXPECT_EQ(math->questionText->text, "WOW! YOU EXIST!");
  // The few frames run inside Answer have already taken a little off the five seconds, hence the
  // tolerance.
  EXPECT_NEAR(math->endDelay, 5, 0.2f);
  EXPECT_TRUE(Logged("spoopMode"));
  EXPECT_FALSE(Logged("New problem 0"));
  // 310 frames carry the game just past the five-second delay; the 60 after them would reveal a
  // message repeated each frame.
  Frames(60 * 5 + 10);
  Frames(60);
  int exits = 0;
  for (const LogLine& line : Log::Get().Captured())
    exits += line.text == "ExitGame" ? 1 : 0;
  EXPECT_EQ(exits, 1) << "said once, though the screen stays";
  EXPECT_TRUE(math->gameObject().activeSelf());

  // The next notebook counts but asks nothing new.
  math->gameObject().SetActive(false);
  math->gameObject().SetActive(true);
  Frames(2);
  // The first opening set the problem to 1 and three answers moved it on to 4. Staying at 4 shows
  // that reopening the screen began no new game.
  EXPECT_EQ(math->problem, 4);
}

TEST_F(SchoolKeyboardTest, AWrongAnswerAngersTheScreenAloneAndEndsOnAHint) {
  GameObject& teacher = Get("/Characters/Varno");
  TakeNotebook();
  Answer("99999");
  EXPECT_TRUE(math->spoopMode);
  EXPECT_TRUE(Logged("Varno angry 1"));
  // The math screen and the controller each have a spoopMode flag; the wrong answer sets the
  // screen's own and leaves the controller's alone.
  EXPECT_FALSE(gc->spoopMode) << "no chase mode is started";
  EXPECT_FALSE(teacher.activeSelf());
  // Remembered so that two seconds of frames can show that nothing is played off the queue.
  const int queued = math->audioInQueue;
  EXPECT_GT(queued, 0) << "the next problem is queued";
  Frames(120);
  EXPECT_EQ(math->audioInQueue, queued) << "in its chase mode the queue stays silent";
  // Two right answers complete the three problems. The earlier mistake still decides the ending,
  // so a hint is shown instead of the praise.
  Answer(RightAnswer());
  Answer(RightAnswer());
  const std::string closing = math->questionText->text;
  EXPECT_TRUE(closing == math->hintText[0] || closing == math->hintText[1]) << closing;
}

TEST_F(SchoolKeyboardTest, ItsOwnNotebookCountPicksTheUnsolvableThirdProblem) {
  for (const int notebooks : {1, 2}) {
    ASSERT_TRUE(engine->LoadSceneNow("SchoolKeyboard"));
    // The reload replaced the scene's objects, and TakeNotebook and Answer work through these two
    // members, so both are fetched again.
    math = dynamic_cast<KeyboardMathGame*>(DataBase::instance->mathGame.get());
    player = dynamic_cast<KeyboardPlayer*>(DataBase::instance->player.get());
    ASSERT_TRUE(math && player);
    Frames(2);
    // Set before the notebook is taken, so it is in place when the third problem is chosen. With 1
    // that problem stays solvable; with 2 it becomes the impossible one.
    math->notebooks = notebooks;
    TakeNotebook();
    Answer(RightAnswer());
    Answer(RightAnswer());
    EXPECT_EQ(math->problem, 3);
    EXPECT_EQ(math->impossibleMode, notebooks >= 2) << notebooks;
  }
}

TEST_F(SchoolKeyboardTest, TheTeachersTouchOnlyMarksTheCatch) {
  GameObject& teacher = Get("/Characters/Varno");
  // The teacher starts inactive in this scene, so it is switched on and put half a unit from the
  // player to cause the touch.
  teacher.SetActive(true);
  teacher.transform().SetPosition(player->transform().position() + Vec3(0, 0, 0.5f));
  Frames(5);
  EXPECT_TRUE(player->gameOver);
  const Billboard* figure = teacher.GetComponentInChildren<Billboard>();
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->enabled()) << "the figure is left as it is";
  // Another second of frames gives a delayed game-over sequence time to show itself by changing
  // the time scale.
  Frames(60);
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 1) << "no game-over sequence here";
}

}  // namespace
}  // namespace sn
