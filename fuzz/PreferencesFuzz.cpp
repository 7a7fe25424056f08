// The preferences file: any bytes give the stored values or the defaults with a warning.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/prefs/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sn::fuzz::QuietLog();
  const auto folder = sn::fuzz::ScratchFolder() / "prefs";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  sn::fuzz::WriteInput(folder / "preferences.json", data, size);
  sn::Preferences prefs(folder);
  prefs.GetFloat("volume");
  prefs.GetString("name");
  return 0;
}
