// The bake's worker-thread count changes only how fast it runs, never what it makes. Tests whose
// name holds "Threaded" start threads (a run on an emulator without threads leaves them out by
// that name).

#include <gtest/gtest.h>

#include "platform/nav/NavMeshBuilder.h"
#include "tests/nav/NavFixture.h"

namespace sn::testing {
namespace {

// A 60 x 60 floor (four by four tiles) with walls and an obstacle, so that the tiles differ.
class ThreadedNavBakeTest : public NavFixture {
 protected:
  ThreadedNavBakeTest() {
    Floor(Vec3(0), Vec3(60, 0, 60));
    Wall(Vec3(-5, 0, 3), Vec3(30, 0, 0.5f));
    Wall(Vec3(12, 0, -15), Vec3(0.5f, 0, 20));
    Obstacle(Vec3(20, 1, 20), Vec3(2, 2, 2));
  }
  NavMeshData BakeWith(int workerThreads) {
    NavMeshData data;
    std::string error;
    EXPECT_TRUE(NavMeshBuilder::Build(NavigationWorld::CollectGeometry(*scene), NavBuildSettings{},
                                      data, error, workerThreads))
        << error;
    return data;
  }
};

TEST_F(ThreadedNavBakeTest, EveryWorkerCountBakesTheSameTiles) {
  const NavMeshData alone = BakeWith(1);
  ASSERT_GE(alone.tiles.size(), 9u);
  for (const int threads : {2, 3, 8, 0}) {
    const NavMeshData shared = BakeWith(threads);
    EXPECT_EQ(shared.tiles, alone.tiles) << threads << " threads";
  }
}

}  // namespace
}  // namespace sn::testing
