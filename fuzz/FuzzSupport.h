#pragma once
// What the fuzz targets share: a quiet log and a scratch folder of their own process.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace sn::fuzz {

/// Silences stderr and empties the capture so a long run stays small; call once per input.
inline void QuietLog() {
  Log& log = Log::Get();
  log.SetStderrEnabled(false);
  log.SetCaptureLimit(64);
  log.ClearCapture();
}

/// A folder under the temp folder for this process alone (parallel jobs do not collide).
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("sn_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

/// Writes the fuzzer's input to `path` as it is.
inline void WriteInput(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace sn::fuzz
