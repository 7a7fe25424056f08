#include "NavFixture.h"

namespace sn::testing {
namespace {

// Two rooms joined by one corridor, three units wide, along x from -5 to 5.
class CorridorWorld : public NavFixture, public ::testing::WithParamInterface<bool> {
 protected:
  CorridorWorld() {
    Floor(Vec3(-10, 0, 0), Vec3(10, 0, 10));
    Floor(Vec3(10, 0, 0), Vec3(10, 0, 10));
    Floor(Vec3(0), Vec3(10, 0, 3));
  }
  // The door in the middle of the corridor; with `atBake` it exists (inactive) when the mesh
  // is baked, otherwise it is added afterwards.
  GameObject& Door(bool atBake) {
    if (!atBake) {
      EXPECT_TRUE(Bake());
    }
    GameObject& door = Obstacle(Vec3(0, 1, 0), Vec3(0.5f, 2, 4)).gameObject();
    door.SetActive(false);
    if (atBake) {
      EXPECT_TRUE(Bake());
    }
    return door;
  }
};

TEST_P(CorridorWorld, ActiveObstacleClosesTheCorridorUntilDeactivated) {
  GameObject& door = Door(GetParam());
  const Vec3 a(-10, 0, 0), b(10, 0, 0);
  NavPath path;
  ASSERT_TRUE(world->CalculatePath(a, b, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);

  door.SetActive(true);  // counts at once, before the next step
  ASSERT_TRUE(world->CalculatePath(a, b, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_LT(path.corners.back().x, -0.5f);
  // The rooms stay open.
  ASSERT_TRUE(world->CalculatePath(Vec3(-14, 0, -4), Vec3(-6, 0, 4), path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // A door known at bake time closes exactly its own box, so the corridor leads up to it. One
  // added later closes the whole corridor polygon under it.
  const bool exact = GetParam();
  ASSERT_TRUE(world->CalculatePath(a, Vec3(-2, 0, 0), path));
  EXPECT_EQ(path.status, exact ? NavPathStatus::Complete : NavPathStatus::Partial);

  NavMeshAgent& agent = Agent(a, 5);
  ASSERT_TRUE(agent.SetDestination(b));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
  Run(4);
  EXPECT_LT(agent.transform().position().x, -0.5f);  // waits before the door
  if (exact) {
    EXPECT_GT(agent.transform().position().x, -3.0f);
  }

  door.SetActive(false);
  Run(5);
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  EXPECT_NEAR(glm::distance(agent.transform().position(), b), 0, 0.01f);
}

TEST_P(CorridorWorld, ClosingOnAWalkingAgentStopsItAndADisabledObstacleBlocksNothing) {
  GameObject& door = Door(GetParam());
  NavMeshAgent& agent = Agent(Vec3(-10, 0, 0), 5);
  ASSERT_TRUE(agent.SetDestination(Vec3(10, 0, 0)));
  Run(0.5f);
  door.SetActive(true);
  Run(4);
  EXPECT_LT(agent.transform().position().x, -0.5f);
  door.GetComponent<NavMeshObstacle>()->SetEnabled(false);
  Run(5);
  EXPECT_NEAR(agent.transform().position().x, 10, 0.01f);
}

// An obstacle counts where it stands now: slid aside it opens the corridor; its box's centre
// put back over the corridor, or its parent carrying it back, closes it again.
TEST_P(CorridorWorld, AMovedObstacleBlocksWhereItIsNow) {
  GameObject& door = Door(GetParam());
  GameObject& frame = engine.CreateObject("Frame");
  door.transform().SetParent(&frame.transform(), true);
  door.SetActive(true);
  NavMeshObstacle& obstacle = *door.GetComponent<NavMeshObstacle>();
  const auto open = [this] {
    NavPath path;
    EXPECT_TRUE(world->CalculatePath(Vec3(-10, 0, 0), Vec3(10, 0, 0), path));
    return path.status == NavPathStatus::Complete;
  };
  EXPECT_FALSE(open());
  door.transform().SetPosition(Vec3(-10, 1, 6));  // into the left room's far corner
  EXPECT_TRUE(open()) << "moved aside";
  obstacle.center = Vec3(10, 0, -6);
  EXPECT_FALSE(open()) << "its box's centre over the corridor";
  obstacle.center = Vec3(0);
  EXPECT_TRUE(open()) << "its box's centre back";
  frame.transform().SetPosition(Vec3(10, 0, -6));  // the parent takes it back to the corridor
  EXPECT_FALSE(open()) << "carried back by its parent";
}

INSTANTIATE_TEST_SUITE_P(Door, CorridorWorld, ::testing::Values(true, false), [](const auto& p) {
  return std::string(p.param ? "KnownAtBake" : "AddedAfterBake");
});

}  // namespace
}  // namespace sn::testing
