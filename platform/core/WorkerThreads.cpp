#include "platform/core/WorkerThreads.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace sn {

namespace {
// The count named by the environment, or 0 when it names none (unset, not a number, out of
// range).
int FromEnvironment() {
  const char* text = std::getenv("SN_WORKER_THREADS");
  if (!text) return 0;
  const char* end = text + std::strlen(text);
  int count = 0;
  const auto [stop, error] = std::from_chars(text, end, count);
  if (error != std::errc{} || stop != end || count < 1 || count > WorkerThreads::kMax) return 0;
  return count;
}
}  // namespace

int WorkerThreads::Default() {
  if (const int fromEnvironment = FromEnvironment()) return fromEnvironment;
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(std::min(cores, static_cast<unsigned>(kMax))), 1, kMax);
}

int WorkerThreads::Resolve(int requested) {
  if (requested <= 0) return Default();
  return std::min(requested, kMax);
}

}  // namespace sn
