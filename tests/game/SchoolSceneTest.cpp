// The School scene as shipped: it loads, the places later parts rely on are where they must be
// (ground at height 0, the detention spots, the long sight line, the wander locations, the
// entrances), and the game core runs in it.

#include "GameCoreFixture.h"
#include "game/characters/VarnoScript.h"
#include "game/control/DataBase.h"
#include "game/control/GameControllerScript.h"
#include "game/player/CameraScript.h"
#include "game/player/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "util/Billboard.h"

namespace sn {
namespace {

class SchoolSceneTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    engine->SetSceneList({{"School", "scenes/School.json"}, {"MainMenu", "scenes/MainMenu.json"}});
    ASSERT_TRUE(engine->LoadSceneNow("School")) << engine->lastLoadError();
    nav = engine->GetService<NavigationWorld>();
    OpenSwingingDoors();
  }
  /// The paths below are the school's once two notebooks are held: until then the swinging
  /// doors' obstacles cut the south wing off (tested with the doors).
  void OpenSwingingDoors() {
    for (const char* hall : {"Spine", "West", "East"}) {
      Get(std::string("/Doors/Swinging Doors ") + hall + " Hall/SwingingDoor/Obstacle")
          .SetActive(false);
    }
  }
  GameObject& Get(const std::string& path) {
    GameObject* o = engine->Find(path);
    EXPECT_NE(o, nullptr) << path;  // (active objects only)
    return *o;
  }
  bool OnGround(Vec3 p) {
    NavHit hit;
    return nav->SamplePosition(p, 0.3f, hit) && std::abs(hit.position.y) < 0.15f &&
           glm::distance(Vec2(hit.position.x, hit.position.z), Vec2(p.x, p.z)) < 0.05f;
  }
  /// The world box of a trigger volume.
  void Bounds(const std::string& path, Vec3& lo, Vec3& hi) {
    Get(path).GetComponent<BoxCollider>()->GetWorldBounds(lo, hi);
  }
  NavigationWorld* nav = nullptr;
};

TEST_F(SchoolSceneTest, TheNamedPlacesOfTheGameExist) {
  for (const char* path : {"/Game/Main Camera", "/Game/GameController", "/Game/Player",
                           "/Game/DataBase", "/Areas/Office Trigger", "/Props/ROVIVMachine",
                           "/Props/DidurMachine", "/Props/PayPhone", "/Props/TapePlayer",
                           "/Spots/Bully Spot", "/Spots/Sweeper Home", "/HUD/Items/Slot 0/Icon"}) {
    Get(path);
  }
  int classroomDoors = 0;
  for (int n = 1; n <= 7; ++n) {
    classroomDoors += engine->Find("/Doors/Classroom " + std::to_string(n) + "/Door") != nullptr;
    Vec3 spot = Get("/Spots/Notebook Spot " + std::to_string(n)).transform().position();
    EXPECT_TRUE(OnGround(spot)) << "notebook place " << n;
  }
  EXPECT_EQ(classroomDoors, 7);
  int swinging = 0;
  for (GameObject* o : engine->AllObjects())
    swinging += o->name() == "SwingingDoor";
  EXPECT_GE(swinging, 2);
  EXPECT_GE(engine->Find("/Areas/Faculty Room 1/Faculty Trigger") != nullptr, true);
  EXPECT_GE(engine->Find("/Areas/Faculty Room 2/Faculty Trigger") != nullptr, true);
}

TEST_F(SchoolSceneTest, GroundIsAtHeightZeroAndDoesNotStopRaysAtFootLevel) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(*engine, Vec3(5, 1, 70), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-4);
  // A ray from a character's position at ground level travels the hall.
  EXPECT_FALSE(Physics::Raycast(*engine, Vec3(5, 0, 80), Vec3(0, 0, 1), 45));
  EXPECT_FLOAT_EQ(Get("/Game/Player").transform().position().y, 0);
}

TEST_F(SchoolSceneTest, TheLongHallwayIsWalkableWithAClearLineOfSight) {
  const Vec3 a(5, 0, 80), b(5, 0, 125);
  EXPECT_TRUE(OnGround(a));
  EXPECT_TRUE(OnGround(b));
  for (float y : {0.0f, 1.0f, 2.0f}) {
    EXPECT_FALSE(Physics::Raycast(*engine, a + Vec3(0, y, 0), b - a, glm::distance(a, b)))
        << "height " << y;
  }
  NavHit stop;
  EXPECT_FALSE(nav->Raycast(a, b, stop));
}

TEST_F(SchoolSceneTest, TheDetentionSpotsLieInsideThePrincipalsOffice) {
  Vec3 lo, hi;
  Bounds("/Areas/Office Trigger", lo, hi);
  for (Vec3 spot : {Vec3(0, 0, -4), Vec3(0, 0, -2)}) {
    EXPECT_TRUE(OnGround(spot));
    EXPECT_TRUE(spot.x > lo.x && spot.x < hi.x && spot.z > lo.z && spot.z < hi.z);
    EXPECT_TRUE(spot.y >= lo.y && spot.y < hi.y);
  }
  // The office is entered by its door from the hall.
  NavPath path;
  ASSERT_TRUE(nav->CalculatePath(Vec3(5, 0, 66), Vec3(0, 0, -4), path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
}

TEST_F(SchoolSceneTest, WanderLocationsPutHallsFirstAndAlwaysOfferAFarSpot) {
  const Transform& list = Get("/AI/Wander Locations").transform();
  ASSERT_EQ(list.childCount(), 29u);
  std::vector<Vec3> spots;
  for (size_t i = 0; i < list.childCount(); ++i) {
    spots.push_back(list.child(i).position());
    EXPECT_TRUE(OnGround(spots.back())) << "location " << i;
  }
  // The hallway variant draws from the first 15: all of them are hall floor (outside rooms).
  auto inRoom = [&](Vec3 p) {
    for (const Transform* group : {&Get("/Level/Floors").transform()}) {
      for (const Transform* floor : group->children()) {
        const std::string& name = floor->gameObject().name();
        if (name.find("Hall") != std::string::npos || name.find("Vestibule") != std::string::npos)
          continue;
        const Vec3 c = floor->position(), s = floor->lossyScale() * 0.5f;
        if (std::abs(p.x - c.x) < s.x && std::abs(p.z - c.z) < s.z) return true;
      }
    }
    return false;
  };
  for (size_t i = 0; i < 15; ++i)
    EXPECT_FALSE(inRoom(spots[i])) << "location " << i;
  for (size_t i = 15; i < 29; ++i)
    EXPECT_TRUE(inRoom(spots[i])) << "location " << i;

  // Wherever the player can stand, some location is at least 30 units away.
  const Vec3 start = Get("/Game/Player").transform().position();
  int reachable = 0;
  for (int x = -64; x <= 74; x += 3) {
    for (int z = -34; z <= 154; z += 3) {
      NavHit hit;
      if (!nav->SamplePosition(Vec3(x, 0, z), 0.5f, hit)) continue;
      NavPath path;
      if (!nav->CalculatePath(start, hit.position, path) ||
          path.status != NavPathStatus::Complete) {
        continue;
      }
      ++reachable;
      float farthest = 0;
      for (Vec3 s : spots)
        farthest = std::max(farthest, glm::distance(s, hit.position));
      EXPECT_GE(farthest, 30) << x << ", " << z;
    }
  }
  EXPECT_GT(reachable, 500);
}

TEST_F(SchoolSceneTest, EachEntranceClosesTenUnitsDownBetweenItsTwoTriggers) {
  for (const char* name : {"South", "North", "West", "East"}) {
    const std::string root = std::string("/Entrances/") + name + " Entrance";
    Vec3 nearLo, nearHi, exitLo, exitHi, wallLo, wallHi;
    Bounds(root + "/Near Exit Trigger", nearLo, nearHi);
    Bounds(root + "/Exit Trigger", exitLo, exitHi);
    Bounds(root + "/Wall", wallLo, wallHi);
    EXPECT_GE(wallLo.y, 4) << name << ": open at its scene position (above the ceiling)";
    wallLo.y -= 10;
    wallHi.y -= 10;
    EXPECT_LE(wallLo.y, 0) << name;
    EXPECT_GE(wallHi.y, 2.5f) << name;
    // Lowered, the wall lies between the near trigger and the exit trigger.
    const Vec3 nearC = (nearLo + nearHi) * 0.5f, exitC = (exitLo + exitHi) * 0.5f;
    const Vec3 wallC = (wallLo + wallHi) * 0.5f;
    EXPECT_GT(glm::dot(wallC - nearC, exitC - wallC), 0) << name;
    // At the calm start the exit is reachable on foot.
    NavHit exitGround;
    ASSERT_TRUE(nav->SamplePosition(Vec3(exitC.x, 0, exitC.z), 1, exitGround)) << name;
    NavPath path;
    EXPECT_TRUE(nav->CalculatePath(Vec3(5, 0, 66), exitGround.position, path)) << name;
    EXPECT_EQ(path.status, NavPathStatus::Complete) << name;
  }
}

TEST_F(SchoolSceneTest, LoweredEntranceWallsStopRaysAtTheNextFrame) {
  // Each wall hangs below its entrance, which is what chase mode moves: the collider must follow
  // its parent.
  Frames(2);
  GameControllerScript* gc = DataBase::instance->gameController.get();
  ASSERT_TRUE(gc);
  const auto wallHit = [&](const std::string& root) {
    Vec3 lo, hi;
    Bounds(root + "/Near Exit Trigger", lo, hi);
    const Vec3 from((lo + hi) * 0.5f);
    Bounds(root + "/Exit Trigger", lo, hi);
    const Vec3 to((lo + hi) * 0.5f);
    RaycastHit hit;
    const Vec3 start(from.x, 1, from.z), end(to.x, 1, to.z);
    if (!Physics::Raycast(*engine, start, end - start, hit, glm::distance(start, end),
                          LayerMask::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore)) {
      return std::string();
    }
    return hit.transform()->Path();
  };
  const char* const names[] = {"South", "North", "West", "East"};
  for (const char* name : names)
    EXPECT_EQ(wallHit(std::string("/Entrances/") + name + " Entrance"), "") << name << " open";
  gc->ActivateSpoopMode();
  Frames(1);
  for (const char* name : names) {
    const std::string root = std::string("/Entrances/") + name + " Entrance";
    EXPECT_EQ(wallHit(root), root + "/Wall") << name << " closed";
  }
}

TEST_F(SchoolSceneTest, TheGameCoreRunsInTheSchool) {
  Frames(2);
  ASSERT_TRUE(DataBase::instance);
  GameControllerScript* gc = DataBase::instance->gameController.get();
  PlayerScript* player = DataBase::instance->player.get();
  ASSERT_TRUE(gc && player && DataBase::instance->cam);
  EXPECT_EQ(gc->notebookCount->text, "0/7");
  EXPECT_TRUE(gc->reticle->activeSelf());
  EXPECT_FLOAT_EQ(player->stamina, 100);

  const Vec3 start = player->transform().position();
  input().SetAxis("Vertical", 1);
  Frames(60);
  input().SetAxis("Vertical", 0);
  Frames(2);
  const Vec3 moved = player->transform().position() - start;
  EXPECT_NEAR(moved.z, 5, 0.3f);  // one second at the walking speed, north along the hall
  EXPECT_NEAR(moved.x, 0, 1e-3);
  EXPECT_NEAR(player->transform().position().y, 0, 1e-4);
  const Transform& view = engine->Find("/Game/Main Camera")->transform();
  EXPECT_NEAR(glm::distance(view.position(), player->transform().position() + Vec3(0, 2.0f, 0)), 0,
              1e-4);
}

TEST_F(SchoolSceneTest, TheWallsStopThePlayer) {
  Frames(1);
  PlayerScript* player = DataBase::instance->player.get();
  input().SetAxis("Horizontal", 1);  // east, into the hall's wall at x = 8
  Frames(120);
  EXPECT_LT(player->transform().position().x, 8 - 0.1f - 0.39f);
  EXPECT_GT(player->transform().position().x, 7);
}

TEST_F(SchoolSceneTest, ACatchRunsTheGameOverScreenAndItsContinueButton) {
  Frames(2);
  GameControllerScript* gc = DataBase::instance->gameController.get();
  PlayerScript* player = DataBase::instance->player.get();
  GameObject* panel = gc->gameOverPanel.get();
  ASSERT_TRUE(panel && gc->btnContinue && gc->lblCounter);
  player->gameOver = true;
  Frames(40);  // buzz, then the countdown
  EXPECT_EQ(engine->time().timeScale(), 0);
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(gc->lblCounter->text, "3");
  // The continue button on the panel, clicked as a pointer would.
  UiButton* button = gc->btnContinue->GetComponent<UiButton>();
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_FALSE(player->gameOver);
  EXPECT_FALSE(panel->activeSelf());
  Frames(1);
  EXPECT_EQ(engine->time().timeScale(), 1);

  // Caught again: no countdown, no continue; the ad and the return to scene 0 follow.
  player->gameOver = true;
  const DataBase* before = DataBase::instance.get();
  auto returned = [] {
    for (const LogLine& line : Log::Get().Captured()) {
      if (line.text.rfind("Load scene 0 ", 0) == 0) return true;
    }
    return false;
  };
  int frames = 0;
  while (!returned() && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(Logged("Show Ad"));
  EXPECT_GT(frames, 30 + 4 * 60);
  EXPECT_LT(frames, 30 + 4 * 60 + 3);
  // Scene index 0 is the school itself until the launch screens arrive: it starts afresh.
  ASSERT_TRUE(DataBase::instance);
  EXPECT_NE(DataBase::instance.get(), before);
  EXPECT_FALSE(DataBase::instance->player->gameOver);
  EXPECT_EQ(engine->time().timeScale(), 1);
}

TEST_F(SchoolSceneTest, AfterAContinueTheTeachersFigureFacesTheCameraAgain) {
  Frames(2);
  GameControllerScript* gc = DataBase::instance->gameController.get();
  PlayerScript* player = DataBase::instance->player.get();
  gc->ActivateSpoopMode();
  Frames(1);
  VarnoScript* teacher = DataBase::instance->varno.get();
  ASSERT_TRUE(teacher && teacher->gameObject().activeInHierarchy());
  Billboard* figure = teacher->GetComponentInChildren<Billboard>();
  ASSERT_NE(figure, nullptr);
  teacher->GetComponent<NavMeshAgent>()->Warp(player->transform().position());
  for (int i = 0; i < 10 && !player->gameOver; ++i)
    Frames(1);
  ASSERT_TRUE(player->gameOver);
  EXPECT_FALSE(figure->enabled());

  Frames(40);  // into the countdown
  gc->btnContinue->GetComponent<UiButton>()->Click();
  Frames(2);
  EXPECT_EQ(engine->time().timeScale(), 1);
  EXPECT_TRUE(figure->enabled());
  // The player turns a quarter; the figure turns with the view instead of showing its edge.
  const Transform& view = engine->Find("/Game/Main Camera")->transform();
  const Vec3 before = view.forward();
  input().SetAxis("Mouse X", 90);
  Frames(1);
  input().SetAxis("Mouse X", 0);
  Frames(3);
  EXPECT_NEAR(glm::dot(before, view.forward()), 0, 1e-3);
  EXPECT_NEAR(glm::dot(figure->transform().forward(), view.forward()), 1, 1e-4)
      << "the figure's face is parallel to the screen, not edge-on";
}

TEST_F(SchoolSceneTest, ThePauseOverlaysButtonsResumeAndQuit) {
  Frames(2);
  GameControllerScript* gc = DataBase::instance->gameController.get();
  input().SetButton("Pause", true);
  Frames(1);
  input().SetButton("Pause", false);
  Frames(1);
  ASSERT_TRUE(gc->gamePaused);
  // A finger taps the overlay's buttons, which hold "Pause" and "Quit" like on-screen buttons.
  const auto tap = [this](const char* path) {
    const ScreenRect r = engine->Find(path)->GetComponent<UiRect>()->screenRect();
    for (const auto type : {InputEvent::Type::TouchDown, InputEvent::Type::TouchUp}) {
      InputEvent e;
      e.type = type;
      e.position = {r.x + r.width / 2, r.y + r.height / 2};
      device().Push(e);
    }
  };
  tap("/HUD/Pause Menu/Panel/Resume");
  Frames(2);  // the tap is written at the end of this frame and read in the next
  EXPECT_FALSE(gc->gamePaused);
  EXPECT_EQ(engine->time().timeScale(), 1);

  input().SetButton("Pause", true);
  Frames(1);
  input().SetButton("Pause", false);
  Frames(2);
  tap("/HUD/Pause Menu/Panel/Quit");
  Frames(2);
  EXPECT_EQ(engine->activeScene()->name(), "MainMenu");
}

TEST_F(SchoolSceneTest, TheJumpRopeHopsTheCamera) {
  Frames(2);
  PlayerScript* player = DataBase::instance->player.get();
  const Transform& view = engine->Find("/Game/Main Camera")->transform();
  const float eye = view.position().y;
  player->ActivateJumpRope();
  input().SetButton("Jump", true);
  Frames(2);
  input().SetButton("Jump", false);
  Frames(6);
  EXPECT_GT(view.position().y, eye + 0.1f);
  Frames(60);  // 2 * 5 / 22 s in the air, then back on the ground
  EXPECT_NEAR(view.position().y, eye, 1e-4);
}

}  // namespace
}  // namespace sn
