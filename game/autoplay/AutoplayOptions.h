#pragma once
// AutoplayOptions: how the autoplay driver plays. Written on the command line as a comma-
// separated list after --autoplay (for example "firstWrong,debugMode"); an empty list plays
// with every answer right and the teacher able to end the run.

#include <string>
#include <string_view>

namespace sn {

struct AutoplayOptions {
  bool allRight = true;     ///< answer every ordinary problem right
  bool firstWrong = false;  ///< answer the run's first problem wrong (then the rest right)
  bool debugMode = false;   ///< set the controller's debugMode: the teacher's touch is harmless
  /// Once chase mode has begun and the math screen is closed, walk to the nearest hallway
  /// wander location and stand there (where the teacher passes) until caught.
  bool standStill = false;
  /// Play through synthetic touches on the on-screen controls only (AutoplayTouchDriver).
  bool touch = false;

  /// Reads "allRight", "firstWrong", "debugMode", "standStill", "touch" separated by commas (blanks
  /// around names are ignored). False, with a readable reason in `error`, for an unknown name.
  static bool Parse(std::string_view text, AutoplayOptions& options, std::string& error);
};

}  // namespace sn
