#pragma once
// Version: the game's version, as the build system states it.

namespace sn {

class Version {
 public:
  /// "MAJOR.MINOR.PATCH".
  static const char* Text();
};

}  // namespace sn
