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

fs::path Paths::ResolveAssetsFolder(const std::string& executable) {
  if (const char* env = std::getenv("SN_ASSETS"); env && *env) return fs::path(env);
  if (!executable.empty()) {
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(executable), ec);
    for (fs::path dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets" / "scenes")) return dir / "assets";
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
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace sn
