// The chase loop's objects in the School scene as shipped, and the teacher walking in it.

#include "game/control/DataBase.h"
#include "game/control/EntranceScript.h"
#include "game/mathgame/MathGameScript.h"
#include "game/player/PlayerScript.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/game/ChaseFixture.h"

namespace sn::testing {
namespace {

class SchoolChaseTest : public ChaseFixture {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    engine.AddService(std::make_unique<DeviceInput>());
    ASSERT_TRUE(engine.LoadSceneFile("scenes/School.json", "School", 0)) << engine.lastLoadError();
  }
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
  NotebookScript* aimed = nullptr;
  for (NotebookScript* n : engine.FindObjectsOfType<NotebookScript>()) {
    if (!aimed || n->transform().position().z < aimed->transform().position().z) aimed = n;
  }
  ASSERT_NE(aimed, nullptr);
  Frames(1);  // the camera rig takes its offset from the player's start
  // Three units in front of the southernmost notebook, facing it across the classroom floor.
  const Vec3 at = aimed->transform().position();
  PlayerScript& player = *db->player;
  player.transform().SetPosition({at.x, 0, at.z - 3});
  player.playerRotation = math::LookRotation({0, 0, 1});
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

TEST_F(SchoolChaseTest, AnAgentLeavesAClassroomDoorwayByWayOfItsCorner) {
  // A teacher standing a hair beside a path corner at Classroom 2's door used to stay there
  // for good: the corner lay on the mesh's edge, just out of reach, and the walk stopped.
  EXPECT_GT(Walk({-0.26f, 0, 29.75f}, {-37, 0, 7}, 4), 10);
}

}  // namespace
}  // namespace sn::testing
