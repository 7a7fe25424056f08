// The chase loop's objects in the School scene as shipped, and the teacher walking in it.

#include "game/control/DataBase.h"
#include "game/control/EntranceScript.h"
#include "game/mathgame/MathGameScript.h"
#include "game/player/PlayerScript.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/Captions.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class SchoolChaseTest : public ChaseFixture {
 protected:
  void SetUp() override { LoadSchool(); }
  /// An agent walking like the teacher in bursts (speed on for 0.2 s of every 0.4 s), from
  /// `from` toward `to`; the flat distance it covered after `seconds`.
  float Walk(Vec3 from, Vec3 to, float seconds) {
    GameObject& o = Object("Walker", from);
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.acceleration = 200;
    agent.autoBraking = false;
    engine.RunFrame(Time::kFixedDeltaTime);  // the agent takes its place on the mesh
    EXPECT_TRUE(agent.SetDestination(to));
    const int frames = static_cast<int>(seconds * 50);
    for (int i = 0; i < frames; ++i) {
      agent.speed = (i % 20) < 10 ? 30.0f : 0.0f;
      engine.RunFrame(Time::kFixedDeltaTime);
    }
    const Vec3 at = o.transform().position();
    return glm::length(Vec2(at.x - from.x, at.z - from.z));
  }
};

TEST_F(SchoolChaseTest, TheChaseObjectsAreLinked) {
  DataBase* db = DataBase::instance.get();
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->varno);
  ASSERT_TRUE(db->mathGame);
  EXPECT_EQ(db->varno->gameObject().name(), "Varno");
  EXPECT_FALSE(db->varno->gameObject().activeSelf()) << "inactive until chase mode";
  EXPECT_FALSE(db->mathGame->gameObject().activeSelf());
  EXPECT_TRUE(db->varno->wanderer);
  EXPECT_EQ(db->varno->wanderer->newLocation.size(), 29u);
  for (const auto& location : db->varno->wanderer->newLocation)
    EXPECT_TRUE(location);
  EXPECT_EQ(engine.FindObjectsOfType<NotebookScript>().size(), 7u);
  EXPECT_EQ(engine.FindObjectsOfType<EntranceScript>().size(), 4u);
  for (const EntranceScript* e : engine.FindObjectsOfType<EntranceScript>()) {
    EXPECT_TRUE(e->gc && e->wall && e->map) << e->gameObject().transform().Path();
  }
  GameControllerScript* gc = db->gameController.get();
  ASSERT_TRUE(gc);
  EXPECT_TRUE(gc->varno && gc->varnoScrpt && gc->varnoTutor && gc->tutorVarno && gc->red);
  EXPECT_FALSE(gc->red->activeSelf());
}

TEST_F(SchoolChaseTest, APressAimedAtAClassroomNotebookTakesItAndOpensTheMathScreen) {
  DataBase* db = DataBase::instance.get();
  ASSERT_TRUE(db && db->player && db->mathGame);
  Frames(1);  // the camera rig takes its offset from the player's start
  NotebookScript* aimed = FaceTheSouthernmostNotebook(*db->player);
  ASSERT_NE(aimed, nullptr);
  Frames(5);
  Tap("Action");
  EXPECT_FALSE(aimed->gameObject().activeSelf());
  EXPECT_EQ(db->gameController->notebooks, 1);
  EXPECT_TRUE(db->mathGame->gameObject().activeSelf());
  int inPlace = 0;
  for (NotebookScript* n : engine.FindObjectsOfType<NotebookScript>())
    inPlace += n->gameObject().activeSelf();
  EXPECT_EQ(inPlace, 6);
}

// A player without sound reads the math game's spoken lines: each clip's words show at the
// bottom, over the math screen, while it plays, and are gone once the teacher is quiet.
TEST_F(SchoolChaseTest, TheMathGamesSpokenProblemShowsAsCaptionsWhileItPlays) {
  DataBase* db = DataBase::instance.get();
  ASSERT_TRUE(db && db->player && db->mathGame);
  auto* captions = engine.FindObjectOfType<Captions>();
  ASSERT_TRUE(captions && captions->text && captions->box);
  ASSERT_TRUE(captions->GetComponent<Canvas>());
  EXPECT_GT(captions->GetComponent<Canvas>()->sortOrder,
            db->mathGame->GetComponent<Canvas>()->sortOrder)
      << "the words show over the math screen";
  Frames(1);
  ASSERT_TRUE(captions->box->activeSelf());
  EXPECT_TRUE(captions->text->text.starts_with("Oh, hi there! Welcome to my school!"))
      << "the tutor greets the player: " << captions->text->text;
  for (int frame = 0; frame < 50 * 30 && captions->box->activeSelf(); ++frame)
    Frames(1);
  EXPECT_FALSE(captions->box->activeSelf()) << "the greeting has ended";

  // Taken as in the test above: from three units south of the southernmost notebook.
  ASSERT_NE(FaceTheSouthernmostNotebook(*db->player), nullptr);
  Frames(5);
  Tap("Action");
  ASSERT_TRUE(db->mathGame->gameObject().activeSelf());
  // Raised into the screen's empty middle: the question, the answer and the keys stay in view.
  const ScreenRect box = captions->box->GetComponent<UiRect>()->screenRect();
  Transform& screen = db->mathGame->transform();
  std::vector<Transform*> controls = {screen.Find("Question 1"), screen.Find("AnswerBox"),
                                      screen.Find("Hint")};
  for (Transform* key : screen.Find("NumberPad")->children())
    controls.push_back(key);
  for (Transform* control : controls) {
    const ScreenRect r = control->gameObject().GetComponent<UiRect>()->screenRect();
    EXPECT_EQ(box.Intersect(r).width * box.Intersect(r).height, 0) << control->Path();
  }

  // The lines shown, in order, until the teacher has said the whole first problem.
  std::vector<std::string> shown;
  for (int frame = 0; frame < 50 * 60 && shown.size() < 8; ++frame) {
    Frames(1);
    const std::string words = captions->box->activeSelf() ? captions->text->text : "";
    if (words != (shown.empty() ? "" : shown.back())) shown.push_back(words);
  }
  const MathGameScript& game = *db->mathGame;
  const char* const numbers[] = {"zero", "one", "two",   "three", "four",
                                 "five", "six", "seven", "eight", "nine"};
  const std::vector<std::string> spoken = {
      "Oh, hello! You found one of my notebooks! That means it's time for a little math lesson.",
      "Listen to each problem, type in your answer, and press OK. Get them all right, and I "
      "will be very, very happy!",
      "Problem one.",
      numbers[static_cast<int>(game.num1)],
      game.sign == 0 ? "plus" : "minus",
      numbers[static_cast<int>(game.num2)],
      "equals",
      ""};
  EXPECT_EQ(shown, spoken) << "each clip's words from the frame it starts to the frame it ends";
  EXPECT_FALSE(captions->box->activeSelf()) << "gone once the problem has been said";
  EXPECT_EQ(captions->text->text, "");
}

TEST_F(SchoolChaseTest, AnAgentLeavesAClassroomDoorwayByWayOfItsCorner) {
  // A teacher standing a hair beside a path corner at Classroom 2's door used to stay there
  // for good: the corner lay on the mesh's edge, just out of reach, and the walk stopped.
  EXPECT_GT(Walk({-0.26f, 0, 29.75f}, {-37, 0, 7}, 4), 10);
}

}  // namespace
}  // namespace sn::testing
