// The development console in the School: hidden at first, F1 shows it over the game, it shows
// the log, and the choice holds when the next scene loads its own console.

#include <gtest/gtest.h>

#include "platform/input/DeviceInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiText.h"
#include "tests/game/GameCoreFixture.h"
#include "util/KPZLogger.h"
#include "util/LogConsoleService.h"

namespace sn {
namespace {

class LogConsoleTest : public GameCoreFixture {
 protected:
  LogConsoleTest() { console = &engine->AddService(std::make_unique<LogConsoleService>(*engine)); }

  void PressToggle() {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = LogConsoleService::kToggleKey;
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    device().Push(down);
    Frames(1);
    device().Push(up);
    Frames(1);
  }
  Canvas* ConsoleCanvas() const {
    GameObject* object = engine->Find(LogConsoleService::kObjectName);
    return object ? object->GetComponent<Canvas>() : nullptr;
  }

  LogConsoleService* console = nullptr;
};

TEST_F(LogConsoleTest, F1ShowsTheConsoleOverTheSchoolAndItShowsTheLog) {
  ASSERT_TRUE(LoadScene("scenes/School.json", "School"));
  Frames(2);
  Canvas* canvas = ConsoleCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_FALSE(canvas->enabled());

  PressToggle();
  EXPECT_TRUE(canvas->enabled());
  KPZLogger::LogWarning("from the test");
  ASSERT_NE(KPZLogger::Instance(), nullptr);
  const std::string& shown = KPZLogger::Instance()->console->text;
  EXPECT_NE(shown.find("!!!!!from the test\n"), std::string::npos);

  // The next scene gets a console of its own, shown as the player left it.
  ASSERT_TRUE(LoadScene("scenes/School.json", "School"));
  Frames(1);
  ASSERT_NE(ConsoleCanvas(), nullptr);
  EXPECT_TRUE(ConsoleCanvas()->enabled());
  PressToggle();
  EXPECT_FALSE(ConsoleCanvas()->enabled());
  EXPECT_EQ(engine->FindObjectsOfType<KPZLogger>(true).size(), 1u);
}

}  // namespace
}  // namespace sn
