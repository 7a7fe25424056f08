// A stored cooldown's end (a preferences string anyone can edit): any text either reads as a
// moment that prints back as the same text, or is refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/UtcClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto moment = sn::UtcClock::Parse(text)) {
    if (sn::UtcClock::Format(*moment) != text) std::abort();
  }
  return 0;
}
