/*
 * Drives KPZLogger's static calls against an engine with one empty scene and checks the two places
 * a line can land: the text of a UiText and the captured engine log. MakeLogger builds a console
 * and leaves its text in the fixture for the tests to read, while Logged looks for an exact line
 * at a given level. The log and the logger instance are shared by the whole process, so the
 * fixture clears the capture before each test.
 */
#include "util/KPZLogger.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiText.h"

namespace sn {
namespace {

class KPZLoggerTest : public ::testing::Test {
 protected:
  KPZLoggerTest() {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    engine.CreateEmptyScene("Console");
  }

  KPZLogger& MakeLogger(const std::string& name = "Console") {
    GameObject& object = engine.CreateObject(name);
    text = &object.AddComponent<UiText>();
    KPZLogger& logger = object.AddComponent<KPZLogger>();
    logger.console = text;
    return logger;
  }
  bool Logged(LogLevel level, const std::string& line) const {
    for (const LogLine& l : Log::Get().Captured())
      if (l.level == level && l.text == line) return true;
    return false;
  }

  Engine engine;
  UiText* text = nullptr;
};

TEST_F(KPZLoggerTest, EachLevelGoesToTheEngineLogAndToTheConsoleWithItsMarker) {
  MakeLogger();
  KPZLogger::Log("plain");
  KPZLogger::LogWarning("w");
  KPZLogger::LogError("e");
  EXPECT_EQ(text->text, "plain\n!!!!!w\n?????e\n");
  EXPECT_TRUE(Logged(LogLevel::Info, "plain"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "w"));
  EXPECT_TRUE(Logged(LogLevel::Error, "e"));
  KPZLogger::Clear();
  EXPECT_EQ(text->text, "");
}

TEST_F(KPZLoggerTest, ASecondLoggerRemovesItsWholeObjectAsItIsCreated) {
  KPZLogger& first = MakeLogger("First");
  UiText* firstText = text;
  GameObject& second = engine.CreateObject("Second");
  second.AddComponent<UiText>();
  // Awake runs within this call and destroys the object, so neither `second` nor the returned
  // reference may be used afterwards.
  second.AddComponent<KPZLogger>();
  EXPECT_EQ(engine.Find("Second"), nullptr);
  EXPECT_EQ(KPZLogger::Instance(), &first);
  // The duplicate's OnDestroy must not have reset the shared instance: the first console still has
  // to receive lines.
  engine.RunFrame(0.02f);
  KPZLogger::Log("still here");
  EXPECT_EQ(firstText->text, "still here\n");
}

TEST_F(KPZLoggerTest, DisableSilencesTheConsoleAndTheEngineLogButNotClear) {
  KPZLogger& logger = MakeLogger();
  KPZLogger::Log("before");
  logger.disable = true;
  KPZLogger::Log("quiet");
  KPZLogger::LogWarning("quiet");
  KPZLogger::LogError("quiet");
  EXPECT_EQ(text->text, "before\n");
  EXPECT_FALSE(Log::Get().Contains("quiet"));
  KPZLogger::Clear();
  EXPECT_EQ(text->text, "");
}

TEST_F(KPZLoggerTest, WithoutAnInstanceEveryOperationDoesNothing) {
  KPZLogger::Log("nobody");
  KPZLogger::LogWarning("nobody");
  KPZLogger::LogError("nobody");
  KPZLogger::Clear();
  EXPECT_FALSE(Log::Get().Contains("nobody"));

  // The instance lives with its scene.
  MakeLogger();
  // Replacing the scene destroys the logger, whose OnDestroy clears the instance; `text` must not
  // be read from here on.
  engine.CreateEmptyScene("Next");
  EXPECT_EQ(KPZLogger::Instance(), nullptr);
  KPZLogger::Log("gone");
  EXPECT_FALSE(Log::Get().Contains("gone"));
}

TEST_F(KPZLoggerTest, TheConsoleKeepsOnlyTheNewestLines) {
  KPZLogger& logger = MakeLogger();
  logger.maxLines = 3;
  for (int i = 1; i <= 5; ++i)
    KPZLogger::Log(std::to_string(i));
  EXPECT_EQ(text->text, "3\n4\n5\n");
  KPZLogger::LogWarning("two\nlines");  // a line break inside a text counts as a line
  // With "3", "4" and "5" kept, the warning makes five line breaks; the limit of 3 drops the two
  // oldest lines.
  EXPECT_EQ(text->text, "5\n!!!!!two\nlines\n");
  logger.maxLines = 0;  // never less than the newest line
  KPZLogger::Log("last");
  EXPECT_EQ(text->text, "last\n");
}

TEST_F(KPZLoggerTest, AMirroringConsoleShowsEveryEngineLogLineOnce) {
  KPZLogger& logger = MakeLogger();
  logger.mirrorEngineLog = true;
  Log::Warning("engine warning");
  KPZLogger::LogError("own error");
  Log::Info("engine info");
  // The error reaches the console through the log listener alone, since Write skips its own Append
  // while mirroring.
  EXPECT_EQ(text->text, "!!!!!engine warning\n?????own error\nengine info\n");
  logger.disable = true;
  Log::Info("while disabled");
  EXPECT_EQ(text->text.find("while disabled"), std::string::npos);
}

}  // namespace
}  // namespace sn
