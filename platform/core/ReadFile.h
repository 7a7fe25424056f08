#pragma once
// Reading whole files that may be hostile (a damaged download, a modded asset folder).
//
// Only regular files are read (a folder, a device or a pipe is refused), and never more than
// `maxBytes`: the cap is checked against the size on disk and again while reading, so a file that
// grows or lies about its size cannot make the game take more. On failure the result is empty
// and `error` says why, naming the file ("textures: not a regular file").

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sn {

/// The bytes of the regular file `path`, at most `maxBytes` of them.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                  uint64_t maxBytes, std::string& error);

/// The same for a text file (JSON, scripts): the bytes as a string, unchanged.
std::optional<std::string> ReadFileText(const std::filesystem::path& path, uint64_t maxBytes,
                                        std::string& error);

}  // namespace sn
