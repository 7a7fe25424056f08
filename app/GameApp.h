#pragma once
// GameApp: the sevennotebooks executable's life: set up the engine and its services for a
// window or for headless mode, load the first scene, run the frame loop, write the dump.

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace sn {

class Engine;

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  /// Runs the game; returns the process exit status.
  int Run();

 private:
  bool Setup();
  bool AddInputScript();
  bool LoadFirstScene();
  void Loop();
  bool LimitReached() const;
  /// Each returns false, with an error in the log, when asked for and not written.
  bool WriteDump() const;
  bool TakeScreenshot();
  /// Logs how long the set-up, the first scene's load and the first frame took.
  void LogStartUp() const;

  using Clock = std::chrono::steady_clock;
  struct StartUpTimes {
    Clock::time_point launch = Clock::now();
    Clock::time_point setUp, loaded, firstFrame;
  };

  AppOptions options_;
  StartUpTimes startUp_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace sn
