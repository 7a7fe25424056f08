#include "app/InputScript.h"

#include <cstdlib>
#include <sstream>

#include "input/InputManager.h"
#include "platform/input/DeviceInput.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

bool Number(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}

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
  const auto numberAt = [&](size_t i, double& out) { return i < w.size() && Number(w[i], out); };
  double a = 0, b = 0, c = 0;
  if (cmd == "key") {
    if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return "expected: key down|up KEY";
    e.device.type = w[2] == "down" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.device.key = KeyFromName(w[3]);
    if (e.device.key == KeyCode::None) return "unknown key '" + w[3] + "'";
    return "";
  }
  if (cmd == "mouse") {
    if (w.size() == 5 && w[2] == "move" && numberAt(3, a) && numberAt(4, b)) {
      e.device.type = InputEvent::Type::MouseMove;
      e.device.position = {static_cast<float>(a), static_cast<float>(b)};
      return "";
    }
    if (w.size() == 4 && (w[2] == "down" || w[2] == "up") && numberAt(3, a) && a >= 0 && a <= 2) {
      e.device.type = w[2] == "down" ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      e.device.button = static_cast<int>(a);
      return "";
    }
    return "expected: mouse move X Y | mouse down|up 0|1|2";
  }
  if (cmd == "touch") {
    if (w.size() != 6 || !numberAt(3, a) || !numberAt(4, b) || !numberAt(5, c)) {
      return "expected: touch down|move|up FINGER X Y";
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
    e.device.finger = static_cast<int>(a);
    e.device.position = {static_cast<float>(b), static_cast<float>(c)};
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
    if (w.size() < 4 || !numberAt(w.size() - 1, a)) return "expected: axis NAME VALUE";
    e.kind = ScriptEvent::Kind::Axis;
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

bool InputScript::Parse(const std::string& text, std::vector<ScriptEvent>& events,
                        std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  double last = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto words = Split(line);
    if (words.empty() || words[0][0] == '#') continue;
    ScriptEvent e;
    e.line = number;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (!Number(words[0], e.time) || e.time < 0) return fail("expected a time in seconds first");
    if (e.time < last) return fail("times must not go backwards");
    last = e.time;
    if (words.size() < 2) return fail("expected a command after the time");
    // The raw rest of the line after "<time> text ", for typed text with its blanks.
    std::string rest;
    if (words[1] == "text") {
      const size_t at = line.find("text", line.find(words[0]) + words[0].size());
      rest = line.substr(at + 4);
      if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    }
    const std::string why = ParseCommand(words, rest, e);
    if (!why.empty()) return fail(why);
    events.push_back(std::move(e));
  }
  return true;
}

InputScript::InputScript(Engine& engine, std::vector<ScriptEvent> events)
    : engine_(engine), events_(std::move(events)) {}

void InputScript::BeginFrame() {
  const Time& t = engine_.time();
  const double frameStart = t.unscaledTime() - t.unscaledDeltaTime();
  while (next_ < events_.size() && events_[next_].time <= frameStart + 1e-9) {
    Apply(events_[next_++]);
  }
  // A pressed virtual button stays pressed until its release, whatever else writes it.
  for (const std::string& name : held_)
    InputManager::Instance(engine_).SetButton(name, true);
}

void InputScript::Apply(const ScriptEvent& e) {
  switch (e.kind) {
    case ScriptEvent::Kind::Device:
      if (DeviceInput* input = engine_.GetService<DeviceInput>()) input->Push(e.device);
      break;
    case ScriptEvent::Kind::Press:
      held_.insert(e.name);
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
