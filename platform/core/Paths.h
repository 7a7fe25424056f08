#pragma once
// Where files live: the game's assets folder and the persistent data folder.
//
// Data folder: --data-dir if given, else $XDG_DATA_HOME/sevennotebooks, else
// $HOME/.local/share/sevennotebooks. Assets folder: $SN_ASSETS if set, else the installed
// assets beside the running executable (<prefix>/share/sevennotebooks/assets for
// <prefix>/bin/sevennotebooks), else the first "assets" folder with scenes in a folder above
// the executable (a build inside the source tree), else the source tree's assets folder.

#include <filesystem>
#include <string>

namespace sn {

class Paths {
 public:
  /// Resolves the data folder from an optional override and the environment.
  static std::filesystem::path ResolveDataFolder(const std::string& overrideDir = {});
  /// Resolves the assets folder; `executable` is the running program's path (empty: the one
  /// the system reports, so the working folder never matters).
  static std::filesystem::path ResolveAssetsFolder(const std::string& executable = {});
  /// The running program's absolute path, or empty when the system does not say.
  static std::filesystem::path RunningExecutable();
  /// True if `relative` is a plain relative path that stays inside its base folder
  /// (no absolute path, no "..").
  static bool IsSafeRelative(const std::string& relative);
};

}  // namespace sn
