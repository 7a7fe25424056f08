// Notebooks: the look ray's name test, the strict distance test, two notebooks on one press in
// either update order, and the seventh notebook's finale before its math game.

#include "game/control/EntranceScript.h"
#include "game/control/NotebookScript.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class NotebookTest : public ChaseFixture {
 protected:
  void SetUp() override {
    gc = &Controller();
    player = &Player({0, 0, 0});
    MainCamera({0, 1.5f, 0}, {0, 0, 1});
    learningGame = &Object("MathGame", {0, 0, 0});
    learningGame->SetActive(false);
  }
  /// A notebook whose look volume stands at (x, 1.5, z).
  NotebookScript& Notebook(float x, float z, float openingDistance = 5) {
    GameObject& o = Object("Notebook", {x, 1.5f, z});
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({0.5f, 0.5f, 0.5f});
    box.SetTrigger(true);
    auto& n = o.AddComponent<NotebookScript>();
    n.openingDistance = openingDistance;
    n.gc = gc;
    n.player = &player->transform();
    n.learningGame = learningGame;
    return n;
  }

  GameControllerScript* gc = nullptr;
  GameObject* player = nullptr;
  GameObject* learningGame = nullptr;
};

TEST_F(NotebookTest, TakenWhenAimedAtFromStrictlyCloserThanTheOpeningDistance) {
  NotebookScript& n = Notebook(0, 3, 5);
  Frames(1);
  Tap("Action");
  EXPECT_FALSE(n.gameObject().activeSelf());
  EXPECT_EQ(gc->notebooks, 1);
  EXPECT_TRUE(learningGame->activeSelf());
  EXPECT_TRUE(Log::Get().Contains("Set Active MathGame (GameObject)"));
}

TEST_F(NotebookTest, ExactlyTheOpeningDistanceAwayDoesNothing) {
  // Player at the origin, notebook at (0, 1.5, 2): 2.5 units apart.
  NotebookScript& n = Notebook(0, 2, 2.5f);
  Frames(1);
  Tap("Action");
  EXPECT_TRUE(n.gameObject().activeSelf());
  EXPECT_EQ(gc->notebooks, 0);
  n.openingDistance = 2.5001f;
  Tap("Action");
  EXPECT_FALSE(n.gameObject().activeSelf());
}

TEST_F(NotebookTest, LookingAtSomethingElseDoesNothingHoweverClose) {
  NotebookScript& n = Notebook(1.5f, 0.5f, 5);  // beside the player, out of the look ray
  GameObject& desk = Object("Desk", {0, 1.5f, 3});
  desk.AddComponent<BoxCollider>().SetSize({2, 2, 0.5f});
  Frames(1);
  Tap("Action");
  EXPECT_TRUE(n.gameObject().activeSelf());
  EXPECT_EQ(gc->notebooks, 0);
  EXPECT_FALSE(learningGame->activeSelf());
}

TEST_F(NotebookTest, OnePressTakesBothNotebooksInReachWhicheverRunsFirst) {
  // Nothing lies on the look ray behind the aimed notebook, so the one beside it is taken only
  // if it sees the same ray result as the aimed one, before that one hides itself.
  for (bool aimedRunsFirst : {true, false}) {
    SCOPED_TRACE(aimedRunsFirst ? "aimed notebook updates first" : "aimed notebook updates last");
    NotebookScript* aimed = nullptr;
    NotebookScript* beside = nullptr;
    if (aimedRunsFirst) {
      aimed = &Notebook(0, 3, 5);
      beside = &Notebook(2, 1, 5);  // in reach, out of the look ray
    } else {
      beside = &Notebook(2, 1, 5);
      aimed = &Notebook(0, 3, 5);
    }
    gc->notebooks = 0;
    Frames(1);
    Tap("Action");
    EXPECT_FALSE(aimed->gameObject().activeSelf());
    EXPECT_FALSE(beside->gameObject().activeSelf());
    EXPECT_EQ(gc->notebooks, 2);
    EXPECT_TRUE(learningGame->activeSelf());
    learningGame->SetActive(false);
  }
}

TEST_F(NotebookTest, SeventhNotebookRaisesTheEntrancesBeforeItsMathGameStarts) {
  std::vector<GameObject*> walls;
  for (Ref<GameObject>* slot :
       {&gc->entrance_0, &gc->entrance_1, &gc->entrance_2, &gc->entrance_3}) {
    GameObject& wall = Object("Entrance", {0, 0, -10});
    wall.AddComponent<EntranceScript>().gc = gc;
    *slot = &wall;
    walls.push_back(&wall);
  }
  // The math game's object records what it finds when it is switched on.
  struct Probe : Component {
    GameControllerScript* gc = nullptr;
    GameObject* wall = nullptr;
    bool finale = false;
    float wallY = 0;
    void OnEnable() override {
      finale = gc->finaleMode;
      wallY = wall->transform().position().y;
    }
  };
  Probe& probe = learningGame->AddComponent<Probe>();
  probe.gc = gc;
  probe.wall = walls[3];

  gc->notebooks = 6;
  Notebook(0, 3, 5);
  Frames(1);
  Tap("Action");
  EXPECT_EQ(gc->notebooks, 7);
  EXPECT_TRUE(probe.finale);
  EXPECT_FLOAT_EQ(probe.wallY, 10);
  for (GameObject* wall : walls)
    EXPECT_FLOAT_EQ(wall->transform().position().y, 10);
}

}  // namespace
}  // namespace sn::testing
