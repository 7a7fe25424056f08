/*
 * Sends one line of each of three levels through the shared log and checks that the capture, a
 * listener and the file all received them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace sn {
namespace {

TEST(LogTest, LinesReachCaptureFileAndListeners) {
  Log& log = Log::Get();
  log.SetStderrEnabled(false);
  // The log is shared by the whole process, and the exact count of 3 below needs an empty capture.
  log.ClearCapture();
  const auto path = std::filesystem::temp_directory_path() / "sn_log_test.log";
  std::filesystem::remove(path);
  ASSERT_TRUE(log.OpenFile(path.string()));
  std::vector<std::string> heard;
  const int id = log.AddListener([&](const LogLine& l) { heard.push_back(l.text); });
  Log::Info("hello");
  Log::Warning("careful", "Door (DoorScript)");
  Log::Error("broken");
  // The listener holds a reference to the local list, so it must go before the test returns.
  log.RemoveListener(id);
  // Closing comes before reading, so that no line is still held in a buffer.
  log.CloseFile();
  log.SetStderrEnabled(true);

  ASSERT_EQ(log.Captured().size(), 3u);
  EXPECT_EQ(log.Captured()[1].level, LogLevel::Warning);
  EXPECT_EQ(log.Captured()[1].context, "Door (DoorScript)");
  EXPECT_TRUE(log.Contains("broken"));
  EXPECT_EQ(heard.size(), 3u);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "[Info] hello\n[Warning] careful (context: Door (DoorScript))\n[Error] broken\n");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace sn
