/*
 * Picks the data and assets folders from overrides, the environment and the executable's location,
 * taking the first candidate that applies. The resolvers only build paths: they create nothing,
 * and the final fallbacks are returned without checking that they exist. An environment variable
 * set to an empty string counts as unset.
 */
#include "platform/core/Paths.h"

#include <cstdlib>

namespace sn {

namespace fs = std::filesystem;

fs::path Paths::ResolveDataFolder(const std::string& overrideDir) {
  if (!overrideDir.empty()) return fs::path(overrideDir);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return fs::path(xdg) / "sevennotebooks";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "sevennotebooks";
  }
  return fs::path(".sevennotebooks");
}

namespace {
bool HoldsAssets(const fs::path& folder) {
  std::error_code ec;
  // The error_code overload makes an unreadable or absent folder count as false instead of
  // throwing.
  return fs::is_directory(folder / "scenes", ec);
}
}  // namespace

fs::path Paths::RunningExecutable() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

fs::path Paths::ResolveAssetsFolder(const std::string& executable) {
  if (const char* env = std::getenv("SN_ASSETS"); env && *env) return fs::path(env);
  std::error_code ec;
  const fs::path exe =
      executable.empty() ? RunningExecutable() : fs::weakly_canonical(fs::path(executable), ec);
  if (!exe.empty() && !ec) {
#ifdef SN_INSTALLED_ASSETS
    // The installed layout, relative to the executable's folder.
    if (const fs::path installed = exe.parent_path() / SN_INSTALLED_ASSETS; HoldsAssets(installed))
      return installed.lexically_normal();
#endif
    // Climbs from the executable's folder and stops before the root: /src/build/game tries
    // /src/build/assets, then /src/assets.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
      if (HoldsAssets(dir / "assets")) return dir / "assets";
    }
  }
#ifdef SN_SOURCE_DIR
  return fs::path(SN_SOURCE_DIR) / "assets";
#else
  return fs::path("assets");
#endif
}

bool Paths::IsSafeRelative(const std::string& relative) {
  if (relative.empty()) return false;
  const fs::path p(relative);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole components, so "a..b" passes, while "a/../b" is refused even though it would
  // stay inside.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace sn
