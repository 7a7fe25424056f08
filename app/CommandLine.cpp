/*
 * Turns the program's arguments into an AppOptions value, or into an error text and nullopt at the
 * first argument it cannot accept. Parse walks the arguments once from left to right; options with
 * a value take the next argument through a small helper, and numbers are range-checked before they
 * are narrowed to the option's type. Usage holds the help text, which repeats the limits and
 * defaults by hand, so a changed limit has to be changed there and in the error messages too.
 */
#include "app/CommandLine.h"

#include <string_view>

#include "app/NumberText.h"
#include "platform/adsdk/TestAdNetworkSettings.h"
#include "platform/core/WorkerThreads.h"

namespace sn {

namespace {
// Limits for --seconds and --frame-dt. The shortest frame of 0.0001 seconds keeps the headless
// frame time above zero, so the clock moves forward in each frame.
constexpr double kLongestRun = 1e7;  // seconds
constexpr double kShortestFrame = 1e-4;
constexpr double kLongestFrame = 1;
// Held as long long to match what NumberText::Whole yields, so the comparison happens before any
// narrowing to int.
constexpr long long kSmallestWindowSide = 64;  // pixels
constexpr long long kLargestWindowSide = 16384;
constexpr double kSmallestRenderScale = 0.25;

// "WxH": two whole numbers of pixels, each side within the limits above.
bool ReadWindowSize(std::string_view text, int& width, int& height) {
  // Splits at the first lower-case x: "1280x720" gives "1280" and "720", while "1280X720" has no
  // separator and is refused.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto w = NumberText::Whole(text.substr(0, x));
  const auto h = NumberText::Whole(text.substr(x + 1));
  // Tests the wide value, since a cast first could hide an excess: 4294967376 is 2^32 + 80 and
  // would typically shrink to an acceptable 80. An empty optional, from text that is no whole
  // number, fails here too.
  const auto fits = [](std::optional<long long> n) {
    return n && *n >= kSmallestWindowSide && *n <= kLargestWindowSide;
  };
  if (!fits(w) || !fits(h)) return false;
  // The outputs are written only once both sides have passed, so a refused size leaves the
  // caller's width and height as they were.
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}
}  // namespace

// The raw string is the help text exactly as written, line breaks and column spacing included, so
// a comment placed inside it would become part of the output.
const char* CommandLine::Usage() {
  return R"(Usage: sevennotebooks [options]

Plays Seven Notebooks in a window, or runs it headless for tests and automation.

  --headless            no window and no sound device; fixed frame time
  --scene NAME          start in scene NAME (default: the launch scene, index 0)
  --frames N            stop after N frames
  --seconds S           stop after S seconds of unscaled time
  --frame-dt S          headless frame time in seconds, 0.0001 to 1 (default 1/60)
  --seed N              seed the engine random generator (default 1 headless, clock otherwise)
  --input FILE          play an input script (format in docs/headless.md)
  --log FILE            write every log line, with its level, to FILE
                        (default: sevennotebooks.log in the data folder)
  --dump FILE           write a JSON dump of every object at exit
  --data-dir DIR        persistent data folder (default $XDG_DATA_HOME/sevennotebooks)
  --screenshot FILE     with a window: write a PNG of the last frame, however the run ends
  --mouse-touch         the left mouse button also acts as touch finger 0
  --window WxH          window size in pixels, each side 64 to 16384 (default 1280x720),
                        never larger than the screen; headless, the screen size
  --fullscreen          start full screen (F11 toggles)
  --render-scale F      draw the 3D view at F times the window's size, 0.25 to 1 (default 1),
                        scaled up to it; the HUD stays sharp
  --vsync on|off        wait for the display between frames (default on)
  --autoplay            play the game by itself through the virtual controls
  --autoplay-first-wrong  autoplay answers the first problem wrong
  --autoplay-debug      autoplay sets the controller's debugMode (the teacher cannot end it)
  --autoplay-touch      autoplay plays by synthetic touches on the on-screen controls only
  --ads MODE            the test ad network's mode: fill, no-fill, init-failure, offline or
                        show-failure (default: assets/settings/TestAdNetwork.json)
  --threads N           worker threads for the navigation bake, 1 to 8 (1: no threads;
                        default $SN_WORKER_THREADS, else one per core)
  --version             print the version
  --help                show this text

Exit status: 0 after a normal run, 2 on bad arguments or a bad input script, 3 when a scene
does not load, 4 when the screenshot could not be taken, 5 when the dump could not be written.
)";
}

// On failure error says what was wrong and no partly filled options are returned. Repeated options
// are allowed and the later value wins: "--vsync on --vsync off" ends with vsync off. --help and
// --version only set flags, so a bad argument after them still fails the parse.
std::optional<AppOptions> CommandLine::Parse(int argc, const char* const* argv,
                                             std::string& error) {
  AppOptions o;
  // Starts at 1 because argv[0] is by convention the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Fetches the value that follows an option. It captures i by reference and advances it, so the
    // loop does not read the value as an option: for "--frames 100" at index 1 it moves i to 2,
    // and the loop goes on at 3. A missing or empty value sets error and returns false.
    const auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      if (argv[i + 1][0] == '\0') {
        error = arg + " needs a value, got an empty one";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--threads") {
      if (!value(v)) return std::nullopt;
      const auto n = NumberText::Whole(v);
      // The upper bound comes from WorkerThreads, while the message spells out 8, so the two must
      // be kept in step.
      if (!n || *n < 1 || *n > WorkerThreads::kMax) {
        error = "--threads needs a whole number from 1 to 8, got '" + v + "'";
        return std::nullopt;
      }
      o.workerThreads = static_cast<int>(*n);
    } else if (arg == "--mouse-touch") {
      o.mouseTouch = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--window") {
      if (!value(v)) return std::nullopt;
      // The size is written straight into the options, which is fine on failure because the whole
      // set is then discarded.
      if (!ReadWindowSize(v, o.windowWidth, o.windowHeight)) {
        error = "--window needs WIDTHxHEIGHT in pixels, each 64 to 16384, got '" + v + "'";
        return std::nullopt;
      }
    } else if (arg == "--render-scale") {
      if (!value(v)) return std::nullopt;
      const auto scale = NumberText::InRange(v, kSmallestRenderScale, 1);
      if (!scale) {
        error = "--render-scale needs a number from 0.25 to 1, got '" + v + "'";
        return std::nullopt;
      }
      o.renderScale = static_cast<float>(*scale);
    } else if (arg == "--vsync") {
      if (!value(v)) return std::nullopt;
      // Just these two spellings are accepted, so after this test anything other than "on" must be
      // "off".
      if (v != "on" && v != "off") {
        error = "--vsync needs on or off, got '" + v + "'";
        return std::nullopt;
      }
      o.vsync = v == "on";
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--autoplay-first-wrong") {
      // The autoplay variants also switch autoplay on, because AddAppServices looks at them only
      // when autoplay is set. They can be combined, each adding its own flag.
      o.autoplay = o.autoplayFirstWrong = true;
    } else if (arg == "--autoplay-debug") {
      o.autoplay = o.autoplayDebug = true;
    } else if (arg == "--autoplay-touch") {
      o.autoplay = o.autoplayTouch = true;
    } else if (arg == "--ads") {
      if (!value(o.adsMode)) return std::nullopt;
      // The mode is kept as text and parsed again when the test ad network is added. That later
      // step ignores a mode it cannot parse, so a mistyped one has to be stopped here.
      if (!TestAdNetworkSettings::ParseMode(o.adsMode)) {
        error = "--ads needs fill, no-fill, init-failure, offline or show-failure, got '" +
                o.adsMode + "'";
        return std::nullopt;
      }
    } else if (arg == "--scene") {
      // Names and paths are stored as given; at this point they are checked only for being present
      // and not empty.
      if (!value(o.scene)) return std::nullopt;
    } else if (arg == "--input") {
      if (!value(o.inputScript)) return std::nullopt;
    } else if (arg == "--log") {
      if (!value(o.logFile)) return std::nullopt;
    } else if (arg == "--dump") {
      if (!value(o.dumpFile)) return std::nullopt;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      const auto n = NumberText::Whole(v);
      // Zero is accepted. The upper bound of 100000000 fits a 32-bit int, so the cast below loses
      // nothing.
      if (!n || *n < 0 || *n > 100000000) {
        error = "--frames needs a whole number of frames, got '" + v + "'";
        return std::nullopt;
      }
      o.frames = static_cast<int>(*n);
    } else if (arg == "--seconds") {
      if (!value(v)) return std::nullopt;
      const auto d = NumberText::InRange(v, 0, kLongestRun);
      // The range includes 0, so zero is refused separately: "--seconds 0" is an error, while
      // "--seconds 0.5" passes.
      if (!d || *d == 0) {
        error = "--seconds needs a positive number of seconds, got '" + v + "'";
        return std::nullopt;
      }
      o.seconds = *d;
    } else if (arg == "--frame-dt") {
      if (!value(v)) return std::nullopt;
      const auto d = NumberText::InRange(v, kShortestFrame, kLongestFrame);
      if (!d) {
        error = "--frame-dt needs a number of seconds from 0.0001 to 1, got '" + v + "'";
        return std::nullopt;
      }
      o.frameDt = static_cast<float>(*d);
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      const auto n = NumberText::Whole(v);
      // The bound is 2^32 - 1, the largest value of a 32-bit unsigned, so a larger seed is refused
      // instead of wrapping round to another one.
      if (!n || *n < 0 || *n > 4294967295LL) {
        error = "--seed needs a whole number from 0 to 4294967295, got '" + v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<unsigned>(*n);
    } else {
      // Anything else ends here, including a stray value without an option, since there are no
      // positional arguments.
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace sn
