#pragma once
// Where files live: the game's assets folder and the persistent data folder.
//
// Data folder: --data-dir if given, else $XDG_DATA_HOME/sevennotebooks, else
// $HOME/.local/share/sevennotebooks. Assets folder: $SN_ASSETS if set, else the "assets" folder
// beside the executable's parent folder, else the source tree's assets folder.

#include <filesystem>
#include <string>

namespace sn {

class Paths {
 public:
  /// Resolves the data folder from an optional override and the environment.
  static std::filesystem::path ResolveDataFolder(const std::string& overrideDir = {});
  /// Resolves the assets folder; `executable` is argv[0] (may be empty).
  static std::filesystem::path ResolveAssetsFolder(const std::string& executable = {});
  /// True if `relative` is a plain relative path that stays inside its base folder
  /// (no absolute path, no "..").
  static bool IsSafeRelative(const std::string& relative);
};

}  // namespace sn
