/*
 * Turns a script's text into a list of timed events and plays that list into the engine frame by
 * frame. Parse checks each line up front and refuses times that go backwards, which lets
 * BeginFrame walk the list with a single index. Device events go to the device input service,
 * while buttons and axes are written to the input manager. Held buttons are kept in a set that is
 * written again each frame, and newly pressed names wait until AfterLateUpdate has compared them
 * with the registered buttons.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <sstream>

#include "app/NumberText.h"
#include "input/InputManager.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

constexpr double kLatestTime = 1e7;  // seconds
constexpr double kFarthestPixel = 1e6;
constexpr double kLargestAxis = 1e6;
constexpr int kHighestFinger = 9;
constexpr size_t kMostEvents = 500000;

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

// A finite number within [low, high]; "nan", "inf" and numbers beyond the range are refused.
bool Number(const std::string& s, double low, double high, double& out) {
  const auto value = NumberText::InRange(s, low, high);
  if (value) out = *value;
  return value.has_value();
}

// The range is tested before the cast, so 4294967296 is refused rather than turned into 0. On
// failure `out` keeps its value.
bool WholeNumber(const std::string& s, long long low, long long high, int& out) {
  const auto value = NumberText::Whole(s);
  if (!value || *value < low || *value > high) return false;
  out = static_cast<int>(*value);
  return true;
}

// Rebuilds a NAME from the words from `from` up to but not including `to`. Split has dropped the
// original spacing, so a run of blanks inside a name becomes a single one.
std::string Join(const std::vector<std::string>& w, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to; ++i)
    s += (i > from ? " " : "") + w[i];
  return s;
}

// Parses the words after the time into `e`; returns an error text or "".
std::string ParseCommand(const std::vector<std::string>& w, const std::string& rawRest,
                         ScriptEvent& e) {
  const std::string& cmd = w[1];
  const auto pixelAt = [&](size_t i, double& out) {
    // Negative pixels are accepted, so a script can put the pointer outside the screen.
    return i < w.size() && Number(w[i], -kFarthestPixel, kFarthestPixel, out);
  };
  double a = 0, b = 0;
  int whole = 0;
  if (cmd == "key") {
    if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return "expected: key down|up KEY";
    // ScriptEvent's kind is Device by default, so the key, mouse, touch and text commands fill in
    // only `device`.
    e.device.type = w[2] == "down" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.device.key = KeyFromName(w[3]);
    if (e.device.key == KeyCode::None) return "unknown key '" + w[3] + "'";
    return "";
  }
  if (cmd == "mouse") {
    if (w.size() == 5 && w[2] == "move" && pixelAt(3, a) && pixelAt(4, b)) {
      e.device.type = InputEvent::Type::MouseMove;
      e.device.position = {static_cast<float>(a), static_cast<float>(b)};
      return "";
    }
    if (w.size() == 4 && (w[2] == "down" || w[2] == "up") && WholeNumber(w[3], 0, 2, whole)) {
      e.device.type = w[2] == "down" ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      e.device.button = whole;
      return "";
    }
    return "expected: mouse move X Y (pixels up to 1e6) | mouse down|up 0|1|2";
  }
  if (cmd == "touch") {
    // The chain of tests also does the reading: once it is passed, `whole`, `a` and `b` hold the
    // finger and its position.
    if (w.size() != 6 || !WholeNumber(w[3], 0, kHighestFinger, whole) || !pixelAt(4, a) ||
        !pixelAt(5, b)) {
      return "expected: touch down|move|up FINGER X Y (FINGER 0 to 9, pixels up to 1e6)";
    }
    if (w[2] == "down") {
      e.device.type = InputEvent::Type::TouchDown;
    } else if (w[2] == "move") {
      e.device.type = InputEvent::Type::TouchMove;
    } else if (w[2] == "up") {
      e.device.type = InputEvent::Type::TouchUp;
    } else {
      return "expected: touch down|move|up FINGER X Y";
    }
    e.device.finger = whole;
    e.device.position = {static_cast<float>(a), static_cast<float>(b)};
    return "";
  }
  if (cmd == "text") {
    if (rawRest.empty()) return "expected: text TEXT";
    e.device.type = InputEvent::Type::Text;
    e.device.text = rawRest;
    return "";
  }
  if (cmd == "press" || cmd == "release") {
    if (w.size() < 3) return "expected: " + cmd + " NAME";
    e.kind = cmd == "press" ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
    e.name = Join(w, 2, w.size());
    return "";
  }
  if (cmd == "axis") {
    if (w.size() < 4 || !Number(w.back(), -kLargestAxis, kLargestAxis, a)) {
      return "expected: axis NAME VALUE (VALUE a number up to 1e6)";
    }
    e.kind = ScriptEvent::Kind::Axis;
    // The last word is the value and those before it the name: "axis Mouse X 0.5" gives "Mouse X"
    // and 0.5.
    e.name = Join(w, 2, w.size() - 1);
    e.value = static_cast<float>(a);
    return "";
  }
  if (cmd == "quit") {
    if (w.size() != 2) return "expected: quit";
    e.kind = ScriptEvent::Kind::Quit;
    return "";
  }
  return "unknown command '" + cmd + "'";
}

}  // namespace

// Events are appended as the lines are read, so after a false return `events` still holds those
// before the bad line, and the caller has to discard them.
bool InputScript::Parse(const std::string& text, std::vector<ScriptEvent>& events,
                        std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  double last = 0;
  Vec2 mouseAt{0};  // a button press or release happens where the last "mouse move" left it
  while (std::getline(in, line)) {
    // Skipped lines count too, so the number in a message matches the file.
    ++number;
    // Split would drop the '\r' of a Windows line ending, but the raw rest used for typed text
    // would keep it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto words = Split(line);
    if (words.empty() || words[0][0] == '#') continue;
    ScriptEvent e;
    e.line = number;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (!Number(words[0], 0, kLatestTime, e.time)) {
      return fail("expected a time in seconds (0 to 1e7) first");
    }
    // Equal times pass and keep their order in the file. BeginFrame depends on this, since it
    // stops at the first event that is not yet due.
    if (e.time < last) return fail("times must not go backwards");
    last = e.time;
    if (words.size() < 2) return fail("expected a command after the time");
    // The raw rest of the line after "<time> text ", for typed text with its blanks.
    std::string rest;
    if (words[1] == "text") {
      // The search starts after the time. For "2 text  hi" it finds position 2, the rest is "
      // hi", and one blank is removed as the separator, so " hi" is typed.
      const size_t at = line.find("text", line.find(words[0]) + words[0].size());
      rest = line.substr(at + 4);
      if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    }
    const std::string why = ParseCommand(words, rest, e);
    if (!why.empty()) return fail(why);
    if (e.kind == ScriptEvent::Kind::Device) {
      if (e.device.type == InputEvent::Type::MouseMove) mouseAt = e.device.position;
      if (e.device.type == InputEvent::Type::MouseDown ||
          e.device.type == InputEvent::Type::MouseUp) {
        e.device.position = mouseAt;
      }
    }
    if (events.size() == kMostEvents) return fail("more than 500000 events");
    events.push_back(std::move(e));
  }
  return true;
}

InputScript::InputScript(Engine& engine, std::vector<ScriptEvent> events)
    : engine_(engine), events_(std::move(events)) {}

void InputScript::BeginFrame() {
  const Time& t = engine_.time();
  // The clock already includes this frame's step, so the step is taken off to get the frame's
  // start. With 0.1 s frames, an event at 0.15 is passed over by the frame starting at 0.1 and
  // applied in the one starting at 0.2.
  const double frameStart = t.unscaledTime() - t.unscaledDeltaTime();
  while (next_ < events_.size() && events_[next_].time <= frameStart + 1e-9) {
    Apply(events_[next_++]);
  }
  // A pressed virtual button stays pressed until its release, whatever else writes it.
  for (const std::string& name : held_)
    InputManager::Instance(engine_).SetButton(name, true);
}

void InputScript::AfterLateUpdate() {
  // By the end of the frame a press first applies in, every control of the scene has named its
  // buttons; a press of any other name is dropped by the registry, which says nothing.
  const Ref<InputManager>& registry = InputManager::instance;
  // Without an input manager instance, every waiting name counts as unregistered.
  for (const auto& [name, line] : unchecked_) {
    const bool registered =
        registry && std::find(registry->buttons.begin(), registry->buttons.end(), name) !=
                        registry->buttons.end();
    if (registered) continue;
    Log::Warning("line " + std::to_string(line) + ": press '" + name +
                 "': no control registers this virtual button, so the press does nothing");
    warned_.insert(name);
  }
  unchecked_.clear();
}

void InputScript::Apply(const ScriptEvent& e) {
  switch (e.kind) {
    case ScriptEvent::Kind::Device:
      if (DeviceInput* input = engine_.GetService<DeviceInput>()) input->Push(e.device);
      break;
    case ScriptEvent::Kind::Press:
      // The press is only noted here. BeginFrame sets the button after it has applied all the
      // events that are due.
      held_.insert(e.name);
      // If a name is pressed twice before the check, try_emplace keeps the first line number for
      // the warning.
      if (!warned_.contains(e.name)) unchecked_.try_emplace(e.name, e.line);
      break;
    case ScriptEvent::Kind::Release:
      held_.erase(e.name);
      InputManager::Instance(engine_).SetButton(e.name, false);
      break;
    case ScriptEvent::Kind::Axis:
      InputManager::Instance(engine_).SetAxis(e.name, e.value);
      break;
    case ScriptEvent::Kind::Quit:
      engine_.Quit(0);
      break;
  }
}

}  // namespace sn
