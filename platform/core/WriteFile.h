#pragma once
// Replacing a file so that a crash or power cut leaves either the old file or the new one: the
// bytes go to "<path>.tmp", are synced to the disk, renamed over `path`, and the folder is synced
// so the rename itself is kept. On failure the temporary file is removed, the old file stays,
// and `error` says why, naming the file.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sn {

/// Writes the parts, one after another, as the new contents of `path`.
bool ReplaceFile(const std::filesystem::path& path, std::initializer_list<std::string_view> parts,
                 std::string& error);

}  // namespace sn
