#pragma once
// InputScript: a timed list of input events for headless runs and tests, and the service that
// plays it (it runs first in every frame, before the device input service).
//
// One event a line: "<seconds> <command> ...", seconds of unscaled time since start; an event
// is applied at the start of the first frame that begins at or after its time. Blank lines and
// lines starting with # are skipped.
//   key down|up KEY           KEY as in KeyName(): W, Space, LeftShift, Alpha1, UpArrow ...
//   mouse move X Y            pixels from the lower-left corner
//   mouse down|up BUTTON      0 left, 1 right, 2 middle
//   touch down|move|up FINGER X Y
//   text TEXT                 typed text (the rest of the line)
//   press NAME                virtual button held from now on (NAME may contain blanks)
//   release NAME              virtual button write "released"
//   axis NAME VALUE           virtual axis write
//   quit                      ends the run (exit status 0)
// Numbers must be finite and in range (times 0 to 1e7 s, pixels and axis values up to 1e6 either
// way, fingers 0 to 9, mouse buttons 0 to 2); a script holds at most 500000 events.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/scene/Service.h"

namespace sn {

class Engine;
class DeviceInput;

struct ScriptEvent {
  enum class Kind { Device, Press, Release, Axis, Quit };
  double time = 0;
  Kind kind = Kind::Device;
  InputEvent device;
  std::string name;
  float value = 0;
  int line = 0;
};

class InputScript : public Service {
 public:
  /// Parses a script; on the first bad line returns false with "line N: ..." in `error`.
  static bool Parse(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

  InputScript(Engine& engine, std::vector<ScriptEvent> events);
  void BeginFrame() override;
  /// Warns once per name about a press of a virtual button that no control registered.
  void AfterLateUpdate() override;
  bool finished() const { return next_ >= events_.size(); }

 private:
  void Apply(const ScriptEvent& e);
  Engine& engine_;
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::set<std::string> held_;
  std::map<std::string, int> unchecked_;  ///< pressed this frame, not yet checked: line
  std::set<std::string> warned_;
};

}  // namespace sn
