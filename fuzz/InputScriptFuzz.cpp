// The input script: any text parses into well-formed events or stops at a line with a reason.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A parsed script the runner could trust: times finite, in order, and device numbers in range.
bool WellFormed(const std::vector<sn::ScriptEvent>& events) {
  double last = 0;
  for (const sn::ScriptEvent& e : events) {
    if (!std::isfinite(e.time) || e.time < last) return false;
    last = e.time;
    if (!std::isfinite(e.value) || !std::isfinite(e.device.position.x) ||
        !std::isfinite(e.device.position.y)) {
      return false;
    }
    if (e.device.finger < 0 || e.device.finger > 9) return false;
    if (e.device.button < 0 || e.device.button > 2) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<sn::ScriptEvent> events;
  std::string error;
  const bool parsed = sn::InputScript::Parse(text, events, error);
  if (parsed ? !WellFormed(events) : error.rfind("line ", 0) != 0) __builtin_trap();
  return 0;
}
