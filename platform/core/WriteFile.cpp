/*
 * Puts new contents beside the target, syncs them, then renames them into place. ReplaceFile runs
 * WriteSynced, the rename and SyncFolder in that order, since a rename kept before the bytes reach
 * the disk could leave a partial file under the real name.
 */
#include "platform/core/WriteFile.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace sn {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

bool WriteSynced(const std::filesystem::path& path, std::initializer_list<std::string_view> parts) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  bool ok = true;
  for (std::string_view part : parts)
    ok = ok && std::fwrite(part.data(), 1, part.size(), f.get()) == part.size();
  ok = ok && std::fflush(f.get()) == 0 && ::fsync(::fileno(f.get())) == 0;
  // release() hands the handle over so it is closed once, and the close runs even when ok is
  // already false.
  return std::fclose(f.release()) == 0 && ok;
}

// Best effort: a folder that cannot be opened or synced does not fail the replacement, which has
// already happened.
void SyncFolder(const std::filesystem::path& folder) {
  std::unique_ptr<std::FILE, FileCloser> dir(std::fopen(folder.c_str(), "r"));
  if (dir) ::fsync(::fileno(dir.get()));
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& path, std::initializer_list<std::string_view> parts,
                 std::string& error) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::error_code ec;
  if (!WriteSynced(temp, parts)) {
    error = "cannot write " + temp.string();
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The message is built first because the removal below overwrites ec.
    error = "cannot rename " + temp.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  return true;
}

}  // namespace sn
