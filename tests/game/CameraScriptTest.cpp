// The camera rig: following at the start offset, looking behind, the jump-rope hop and the
// teacher close-up on a catch.

#include "GameWorld.h"

namespace sn {
namespace {

class CameraScriptTest : public GameWorldFixture {
 protected:
  void SetUp() override {
    BuildWorld();
    playerObject->transform().SetPosition(Vec3(3, 0, 4));
    cameraObject->transform().SetPosition(Vec3(3, 1.6f, 4));
    Frames(1);
  }
  Transform& view() { return cameraObject->transform(); }
  float Yaw(const Transform& t) { return t.eulerAngles().y; }
};

TEST_F(CameraScriptTest, FollowsThePlayerAtTheStartOffsetAndTurnsWithIt) {
  EXPECT_NEAR(cam->offset.y, 1.6f, 1e-5);
  player->playerRotation = math::FromEuler(Vec3(0, 90, 0));
  SetAxis("Vertical", 1);
  Frames(30);
  const Vec3 p = playerObject->transform().position();
  EXPECT_GT(p.x, 4);
  EXPECT_NEAR(glm::distance(view().position(), p + Vec3(0, 1.6f, 0)), 0, 1e-4);
  EXPECT_NEAR(Yaw(view()), 90, 1e-3);
}

TEST_F(CameraScriptTest, LookBehindTurnsTheViewExactlyAroundAndBack) {
  player->playerRotation = math::FromEuler(Vec3(0, 30, 0));
  Frames(3);
  SetButton("Look Behind", true);
  Frames(2);
  EXPECT_EQ(cam->lookBehind, 180);
  EXPECT_NEAR(Yaw(view()), 210, 1e-3);
  EXPECT_NEAR(Yaw(playerObject->transform()), 30, 1e-3);  // the player keeps its facing
  SetButton("Look Behind", false);
  Frames(2);
  EXPECT_NEAR(Yaw(view()), 30, 1e-3);
}

TEST_F(CameraScriptTest, TheJumpRopeHopsOnJumpFromTheGroundOnlyAndIgnoresLookBehind) {
  player->ActivateJumpRope();
  SetButton("Look Behind", true);
  Tap("Jump");
  Frames(1);  // the jump starts in this frame
  EXPECT_FLOAT_EQ(cam->velocity, 5);
  EXPECT_NEAR(Yaw(view()), 0, 1e-3);  // no look-behind during the game
  Frames(5);
  const float height = cam->jumpHeight;
  EXPECT_GT(height, 0);
  EXPECT_NEAR(view().position().y, 1.6f + height, 1e-4);

  // A press in the air does nothing; the hop lands after 2 * 5 / 20 = 0.5 s.
  const float speedBefore = cam->velocity;
  Tap("Jump");
  Frames(1);
  EXPECT_LT(cam->velocity, speedBefore);
  Frames(40);
  EXPECT_FLOAT_EQ(cam->jumpHeight, 0);
  EXPECT_NEAR(view().position().y, 1.6f, 1e-4);
}

TEST_F(CameraScriptTest, ACatchShowsTheTeachersFaceEvenDuringTheJumpRope) {
  GameObject& teacher = engine->CreateObject("Varno");
  teacher.transform().SetPosition(Vec3(10, 0, 10));
  teacher.transform().SetEulerAngles(Vec3(0, 180, 0));  // facing -Z
  cam->varno = &teacher.transform();
  player->ActivateJumpRope();
  player->gameOver = true;
  Frames(1);
  EXPECT_NEAR(glm::distance(view().position(), Vec3(10, 1.6f, 9)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(view().forward(), Vec3(0, 0, 1)), 0, 1e-4);  // looking at the face
}

}  // namespace
}  // namespace sn
