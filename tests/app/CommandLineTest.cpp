#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace sn {
namespace {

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

TEST(CommandLineTest, RejectsBadArguments) {
  const std::vector<std::vector<const char*>> cases = {
      {"--frames", "ten"}, {"--frames"}, {"--frame-dt", "-1"}, {"--seed", "-3"}, {"--bogus"}};
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(ParseArgs(args, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace sn
