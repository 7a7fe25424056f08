// sevennotebooks: the game, in a window or headless (see --help).

#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/core/Version.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = sn::CommandLine::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "sevennotebooks: %s\nTry 'sevennotebooks --help'.\n", error.c_str());
    return 2;
  }
  // Version and help return before a GameApp exists, so they create no data folder or log file. If
  // both are given, version wins.
  if (options->version) {
    std::printf("sevennotebooks %s\n", sn::Version::Text());
    return 0;
  }
  if (options->help) {
    std::fputs(sn::CommandLine::Usage(), stdout);
    return 0;
  }
  // The options are moved out here and must not be read afterwards.
  sn::GameApp app(std::move(*options));
  return app.Run();
}
