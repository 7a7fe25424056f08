/*
 * Feeds CommandLine::Parse good and bad arguments and checks the options or the message that come
 * back. Each test goes through ParseArgs, which builds the argument array as a program's main
 * would receive it. The rejection table and the edge test belong together: one holds values just
 * outside a range, the other the last values inside it. A changed limit therefore needs an edit in
 * both.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace sn {
namespace {

// Takes the list by value because it puts a program name in front, in the place of argv[0], before
// handing over the count and the array.
std::optional<AppOptions> ParseArgs(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "sevennotebooks");
  return CommandLine::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, ReadsTheHeadlessOptions) {
  std::string error;
  auto o = ParseArgs({"--headless", "--scene", "Demo", "--frames", "10", "--frame-dt", "0.05",
                      "--seed", "9", "--dump", "d.json"},
                     error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Demo");
  EXPECT_EQ(o->frames, 10);
  EXPECT_FLOAT_EQ(o->frameDt, 0.05f);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_EQ(o->dumpFile, "d.json");
}

TEST(CommandLineTest, RejectsBadArgumentsNamingTheOption) {
  // The first entry of a row is the option itself, and the message has to contain it.
  const std::vector<std::vector<const char*>> cases = {
      {"--frames", "ten"},
      {"--frames"},
      {"--frames", "1e3"},
      {"--frames", "200000000"},
      {"--frame-dt", "-1"},
      {"--frame-dt", "nan"},
      {"--frame-dt", "inf"},
      {"--frame-dt", "1e-30"},  // would be a frame time of 0 as a float
      {"--frame-dt", "2"},
      {"--seconds", "nan"},
      {"--seconds", "1e400"},
      {"--seconds", "0"},
      {"--seconds", " 5"},
      {"--seed", "-3"},
      {"--seed", "99999999999999999999"},
      {"--scene", ""},
      {"--input", ""},
      {"--window", "0x720"},
      {"--window", "-1280x720"},
      {"--window", "1280x-720"},
      {"--window", "wide"},
      {"--window", "1280"},
      {"--window", "1280x"},
      {"--window", "1280 x 720"},
      {"--window", "1280x720x2"},
      {"--window", "63x720"},
      {"--window", "1280x16385"},
      {"--window", "99999999999x720"},
      {"--window"},
      {"--render-scale", "0.2"},
      {"--render-scale", "1.5"},
      {"--render-scale", "nan"},
      {"--render-scale", "half"},
      {"--render-scale"},
      {"--vsync", "yes"},
      {"--vsync", "1"},
      {"--vsync"},
      {"--threads", "0"},
      {"--threads", "9"},
      {"--threads", "two"},
      {"--threads"},
      {"--bogus"},
  };
  // The error string is new for each row, so a message left by an earlier row cannot satisfy the
  // search below.
  for (const auto& args : cases) {
    std::string error;
    const std::string shown =
        args[0] + std::string(args.size() > 1 ? " " : "") + (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(ParseArgs(args, error)) << shown;
    EXPECT_NE(error.find(args[0]), std::string::npos) << shown << ": " << error;
  }
}

TEST(CommandLineTest, AcceptsTheEdgesOfEachRange) {
  std::string error;
  // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value, and 0 frames is a valid limit
  // rather than a missing one.
  auto o = ParseArgs(
      {"--frames", "0", "--frame-dt", "1", "--seconds", "1e7", "--seed", "4294967295"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->frames, 0);
  EXPECT_FLOAT_EQ(o->frameDt, 1.0f);
  EXPECT_EQ(o->seconds, 1e7);
  EXPECT_EQ(o->seed, 4294967295u);

  // Both limits are inclusive: 64 passes where 63 is rejected above, and 16384 passes where 16385
  // is rejected.
  o = ParseArgs({"--window", "64x16384"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->windowWidth, 64);
  EXPECT_EQ(o->windowHeight, 16384);
  // With no arguments at all, the result holds the defaults.
  o = ParseArgs({}, error);
  EXPECT_EQ(o->windowWidth, 1280);
  EXPECT_EQ(o->windowHeight, 720);
  EXPECT_EQ(o->renderScale, 1.0f);
  EXPECT_TRUE(o->vsync);

  o = ParseArgs({"--threads", "1"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->workerThreads, 1);
  o = ParseArgs({"--threads", "8"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->workerThreads, 8);

  // Both ends of the scale range are tried; 0.2 and 1.5 are rejected above.
  for (const char* scale : {"0.25", "1"}) {
    o = ParseArgs({"--render-scale", scale, "--vsync", "off"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FLOAT_EQ(o->renderScale, std::stof(scale));
    EXPECT_FALSE(o->vsync);
  }
}

}  // namespace
}  // namespace sn
