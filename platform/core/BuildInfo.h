#pragma once
// BuildInfo: what the game knows about its own build and the device it runs on: the
// development-build flag (on unless the build defines SN_DEVELOPMENT_BUILD=0), the runtime
// platform, the application's package identifier and its persistent data folder (set by the app
// once it has resolved it; empty until then). A named singleton; tests may switch the flag, the
// platform and the folder to reach platform- and build-specific paths.

#include <filesystem>
#include <string>
#include <utility>

namespace sn {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class BuildInfo {
 public:
  static BuildInfo& Get();

  bool developmentBuild() const { return developmentBuild_; }
  RuntimePlatform platform() const { return platform_; }
  void SetDevelopmentBuild(bool on) { developmentBuild_ = on; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
  const std::string& applicationIdentifier() const { return identifier_; }
  const std::filesystem::path& persistentDataPath() const { return dataPath_; }
  void SetPersistentDataPath(std::filesystem::path folder) { dataPath_ = std::move(folder); }

 private:
  BuildInfo();
  bool developmentBuild_;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
  std::string identifier_ = "com.sevennotebooks.game";
  std::filesystem::path dataPath_;
};

}  // namespace sn
