#pragma once
// BuildInfo: what the game knows about its own build and the device it runs on: the
// development-build flag (on unless the build defines SN_DEVELOPMENT_BUILD=0) and the runtime
// platform. A named singleton; tests may switch both to reach platform- and build-specific paths.

namespace sn {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class BuildInfo {
 public:
  static BuildInfo& Get();

  bool developmentBuild() const { return developmentBuild_; }
  RuntimePlatform platform() const { return platform_; }
  void SetDevelopmentBuild(bool on) { developmentBuild_ = on; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

 private:
  BuildInfo();
  bool developmentBuild_;
  RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
};

}  // namespace sn
