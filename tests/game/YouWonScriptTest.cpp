// The win screen quits ten seconds of scaled time after its first frame.

#include "platform/scene/Engine.h"
#include "screens/YouWonScript.h"

#include <gtest/gtest.h>

namespace sn {
namespace {

TEST(YouWonScriptTest, QuitsAfterTenSecondsOfScaledTime) {
  Engine engine;
  engine.CreateEmptyScene("Results");
  auto& won = engine.CreateObject("WinScreen").AddComponent<YouWonScript>();
  engine.time().SetTimeScale(0);
  for (int i = 0; i < 100; ++i)
    engine.RunFrame(0.25f);
  EXPECT_FALSE(engine.quitRequested()) << "the countdown stands still at time scale 0";
  EXPECT_EQ(won.delay, 10);
  engine.time().SetTimeScale(1);
  for (int i = 0; i < 39; ++i)
    engine.RunFrame(0.25f);
  EXPECT_FALSE(engine.quitRequested());
  engine.RunFrame(0.25f);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.exitCode(), 0);
}

}  // namespace
}  // namespace sn
