// The command line: the input's lines are the arguments; any of them parse into options within
// their ranges or give an error naming what was wrong.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr size_t kMostArguments = 64;

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"sevennotebooks"};
  std::string current;
  for (size_t i = 0; i < size && args.size() < kMostArguments; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      args.push_back(current);
      current.clear();
    } else if (c != '\0') {  // argv entries cannot hold a NUL
      current += c;
    }
  }
  if (args.size() < kMostArguments) args.push_back(current);
  return args;
}

bool InRange(const sn::AppOptions& o) {
  const bool frameDt = std::isfinite(o.frameDt) && o.frameDt > 0 && o.frameDt <= 1;
  const bool seconds = o.seconds == -1 || (std::isfinite(o.seconds) && o.seconds > 0);
  return frameDt && seconds && o.frames >= -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  const std::vector<std::string> args = Arguments(data, size);
  std::vector<const char*> argv;
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  std::string error;
  const auto options = sn::CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
  if (options ? !InRange(*options) : error.empty()) __builtin_trap();
  return 0;
}
