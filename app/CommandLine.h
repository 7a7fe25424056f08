#pragma once
// CommandLine: the options of the sevennotebooks executable (see Usage()).

#include <optional>
#include <string>

namespace sn {

struct AppOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string scene;          ///< empty: the launch scene (index 0)
  int frames = -1;            ///< -1: no limit
  double seconds = -1;        ///< -1: no limit
  float frameDt = 1.0f / 60;  ///< headless frame time
  std::optional<unsigned> seed;
  std::string inputScript;
  std::string logFile;
  std::string dumpFile;
  std::string dataDir;
  std::string screenshot;
  bool mouseTouch = false;
  bool fullscreen = false;
  int windowWidth = 1280;  ///< the window (headless: the screen), before clamping to the screen
  int windowHeight = 720;
  float renderScale = 1;  ///< the 3D view's size as a fraction of the screen's
  bool vsync = true;
  bool autoplay = false;
  bool autoplayFirstWrong = false;
  bool autoplayDebug = false;
  bool autoplayTouch = false;
  std::string adsMode;    ///< the test ad network's failure mode; empty: its settings file
  int workerThreads = 0;  ///< threads for the engine's parallel work; 0: the default
};

class CommandLine {
 public:
  /// Parses argv; on a bad argument returns nullopt and sets `error`.
  static std::optional<AppOptions> Parse(int argc, const char* const* argv, std::string& error);
  static const char* Usage();
};

}  // namespace sn
