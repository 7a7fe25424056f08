/*
 * Turns animator JSON into a checked controller, or into an error text that says where the problem
 * is. FromJson reads parameters, then states, then the start state and transitions, because the
 * later parts refer to the earlier ones by name and are stored as indices. Small readers check
 * type and range and throw Bad, which FromJson catches, so no exception of that kind leaves it and
 * no half-read controller is returned.
 */
#include "platform/render/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/render/Texture.h"
#include "platform/scene/AssetCache.h"

namespace sn {

namespace {

// Thrown inside this reader only. It carries the reason; the catch in FromJson adds the place.
struct Bad {
  std::string what;
};

// An absent key gives the fallback, but a present key of the wrong type is an error, so a mistyped
// value is not silently replaced. Num and Flag follow the same rule.
std::string Str(const nlohmann::json& o, const char* key, const std::string& fallback = {}) {
  if (!o.contains(key)) return fallback;
  if (!o[key].is_string()) throw Bad{std::string("'") + key + "' must be a text"};
  return o[key].get<std::string>();
}

// Limits on what a controller may hold; a file beyond them is refused with the reason.
constexpr size_t kMaxEntries = 1024;        // parameters, states, transitions; frames, keys
constexpr double kMaxSeconds = 3600;        // a state's duration and a key's time
constexpr double kMaxFrameRate = 1000;      // frames per second
constexpr double kMaxKeyValue = 100000;     // each coordinate of a key's position, angle, scale
constexpr double kMaxParameterValue = 1e9;  // a parameter's default

std::string RangeText(double lo, double hi) {
  std::ostringstream text;
  text << lo << " to " << hi;
  return text.str();
}

// A number within [lo, hi]; NaN, infinities and values beyond the range are refused.
float Bounded(const nlohmann::json& value, const std::string& what, double lo, double hi) {
  if (!value.is_number()) throw Bad{what + " must be a number"};
  // Checked as a double before narrowing, so a value too large for a float is refused rather than
  // turned into infinity.
  const double v = value.get<double>();
  if (!std::isfinite(v) || v < lo || v > hi) throw Bad{what + " must be " + RangeText(lo, hi)};
  return static_cast<float>(v);
}

float Num(const nlohmann::json& o, const char* key, float fallback, double lo, double hi) {
  // The fallback is returned without a range check, so the caller has to pass one that is already
  // within limits.
  if (!o.contains(key)) return fallback;
  return Bounded(o[key], std::string("'") + key + "'", lo, hi);
}

const nlohmann::json& List(const nlohmann::json& o, const char* key, const char* what) {
  // The caller must have checked that the key exists: on a const object, operator[] neither
  // inserts a missing key nor throws for it.
  const nlohmann::json& list = o[key];
  if (!list.is_array()) throw Bad{std::string("'") + key + "' must be " + what};
  if (list.size() > kMaxEntries) {
    throw Bad{std::string("'") + key + "' has more than " + std::to_string(kMaxEntries) +
              " entries"};
  }
  return list;
}

bool Flag(const nlohmann::json& o, const char* key, bool fallback) {
  if (!o.contains(key)) return fallback;
  if (!o[key].is_boolean()) throw Bad{std::string("'") + key + "' must be true or false"};
  return o[key].get<bool>();
}

std::optional<Vec3> OptVec3(const nlohmann::json& o, const char* key) {
  // No value means that the key does not animate this channel, which differs from [0, 0, 0], a
  // real pose the Animator blends towards.
  if (!o.contains(key)) return std::nullopt;
  const nlohmann::json& v = o[key];
  if (!v.is_array() || v.size() != 3) throw Bad{std::string("'") + key + "' must be [x, y, z]"};
  const std::string what = std::string("each of '") + key + "'";
  return Vec3{Bounded(v[0], what, -kMaxKeyValue, kMaxKeyValue),
              Bounded(v[1], what, -kMaxKeyValue, kMaxKeyValue),
              Bounded(v[2], what, -kMaxKeyValue, kMaxKeyValue)};
}

}  // namespace

// FromJson also calls this on the half-built list, so it sees only the states stored so far.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer refers into `parameters` and stays valid only until that vector is changed.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (const AnimatorParameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 AssetCache* assets,
                                                                 std::string& error) {
  auto c = std::make_shared<AnimatorController>();
  // Names the entry being read, for the error text; it is cleared between sections so that a later
  // error is not blamed on the last entry.
  std::string where;
  try {
    if (!json.is_object()) throw Bad{"an animator file is a JSON object"};
    if (json.contains("parameters")) {
      for (const auto& p : List(json, "parameters", "a list")) {
        where = "parameter";
        if (!p.is_object()) throw Bad{"must be an object"};
        AnimatorParameter param;
        param.name = Str(p, "name");
        where = "parameter '" + param.name + "'";
        const std::string type = Str(p, "type", "bool");
        if (type == "bool") {
          param.type = AnimatorParameterType::Bool;
        } else if (type == "trigger") {
          param.type = AnimatorParameterType::Trigger;
        } else if (type == "float") {
          param.type = AnimatorParameterType::Float;
        } else if (type == "int") {
          param.type = AnimatorParameterType::Int;
        } else {
          throw Bad{"type must be bool, trigger, float or int"};
        }
        if (p.contains("default")) {
          const auto& d = p["default"];
          if (d.is_boolean()) {
            // The same 1 and 0 that Animator::SetBool stores, so defaults and later values read
            // alike.
            param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
          } else if (d.is_number()) {
            param.defaultValue = Bounded(d, "'default'", -kMaxParameterValue, kMaxParameterValue);
          } else {
            throw Bad{"'default' must be a number or true/false"};
          }
        }
        if (param.name.empty()) throw Bad{"needs a name"};
        c->parameters.push_back(std::move(param));
      }
    }
    where.clear();
    // At least one state is required because the default start index is 0 and an Animator enters
    // it at once.
    if (!json.contains("states") || !json["states"].is_array() || json["states"].empty()) {
      throw Bad{"'states' must be a list with at least one state"};
    }
    for (const auto& s : List(json, "states", "a list")) {
      where = "state";
      if (!s.is_object()) throw Bad{"must be an object"};
      AnimatorState state;
      state.name = Str(s, "name");
      where = "state '" + state.name + "'";
      if (state.name.empty()) throw Bad{"needs a name"};
      // Transitions find states by name and the first match wins, so a second state of the same
      // name could never be reached by one.
      if (c->FindState(state.name) >= 0) throw Bad{"is defined twice"};
      if (s.contains("frames")) {
        for (const auto& f : List(s, "frames", "a list of picture paths")) {
          if (!f.is_string()) throw Bad{"'frames' must be a list of picture paths"};
          std::shared_ptr<Texture> texture;
          // Without a cache the textures stay null, but both vectors still grow together; the
          // Animator uses one index for the two.
          if (assets) {
            std::string why;
            texture = assets->Load<Texture>(f.get<std::string>(), why);
            if (!texture) throw Bad{"frame '" + f.get<std::string>() + "': " + why};
          }
          state.framePaths.push_back(f.get<std::string>());
          state.frames.push_back(std::move(texture));
        }
      }
      state.frameRate = Num(s, "frameRate", 10, 0, kMaxFrameRate);
      // Tested on the float because the range above admits 0, and a tiny positive number can also
      // round to 0. The frame count is divided by it below.
      if (state.frameRate <= 0) throw Bad{"'frameRate' must be above 0"};
      state.loop = Flag(s, "loop", true);
      if (s.contains("keys")) {
        for (const auto& k : List(s, "keys", "a list")) {
          if (!k.is_object()) throw Bad{"a key must be an object"};
          AnimatorKey key;
          key.time = Num(k, "time", 0, 0, kMaxSeconds);
          key.position = OptVec3(k, "position");
          key.rotation = OptVec3(k, "rotation");
          key.scale = OptVec3(k, "scale");
          state.keys.push_back(key);
        }
        // The Animator's sampling and the duration below need time order. A stable sort keeps file
        // order for equal times, so two keys at 0.5 s make a jump from the first to the second.
        std::stable_sort(
            state.keys.begin(), state.keys.end(),
            [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
      }
      // The longer of frames and keys decides: two frames at 6 per second last 0.333 s, but a last
      // key at 0.5 s stretches the state to 0.5 s.
      float natural = static_cast<float>(state.frames.size()) / state.frameRate;
      if (!state.keys.empty()) natural = std::max(natural, state.keys.back().time);
      // The default is capped here because Num does not check it: 1024 frames at 0.1 per second
      // would last 10240 s and are cut to 3600.
      state.duration =
          Num(s, "duration", std::min(natural, static_cast<float>(kMaxSeconds)), 0, kMaxSeconds);
      c->states.push_back(std::move(state));
    }
    where.clear();
    // Without "start" the first state is used. A given name that matches nothing yields -1 and is
    // refused, since the Animator uses this index unchecked.
    c->startState = json.contains("start") ? c->FindState(Str(json, "start")) : 0;
    if (c->startState < 0) throw Bad{"'start' names no state"};
    if (json.contains("transitions")) {
      int n = 0;
      // Read after all states are known, so a transition may refer to any of them. Transitions
      // have no name and are numbered from 0 in errors.
      for (const auto& t : List(json, "transitions", "a list")) {
        where = "transition " + std::to_string(n++);
        if (!t.is_object()) throw Bad{"must be an object"};
        AnimatorTransition tr;
        const std::string from = Str(t, "from", "*");
        tr.from = from == "*" ? -1 : c->FindState(from);
        // -1 stands both for any state and for a name not found, so the text must be compared as
        // well; otherwise a misspelt "from" would apply everywhere.
        if (from != "*" && tr.from < 0) throw Bad{"'from' names no state: '" + from + "'"};
        tr.to = c->FindState(Str(t, "to"));
        if (tr.to < 0) throw Bad{"'to' names no state"};
        tr.trigger = Str(t, "trigger");
        tr.boolName = Str(t, "bool");
        tr.boolValue = Flag(t, "value", true);
        tr.atEnd = Flag(t, "atEnd", false);
        // With no condition at all, a transition would hold on every step in which its source
        // state is active.
        if (tr.trigger.empty() && tr.boolName.empty() && !tr.atEnd) {
          throw Bad{"needs a trigger, a bool or atEnd"};
        }
        if (!tr.trigger.empty()) {
          const AnimatorParameter* p = c->FindParameter(tr.trigger);
          // The Animator's setters ignore undeclared or differently typed names, so such a trigger
          // could never be set and the transition would never fire.
          if (!p || p->type != AnimatorParameterType::Trigger) {
            throw Bad{"'" + tr.trigger + "' is not a trigger parameter"};
          }
        }
        if (!tr.boolName.empty()) {
          const AnimatorParameter* p = c->FindParameter(tr.boolName);
          if (!p || p->type != AnimatorParameterType::Bool) {
            throw Bad{"'" + tr.boolName + "' is not a bool parameter"};
          }
        }
        c->transitions.push_back(std::move(tr));
      }
    }
  } catch (const Bad& bad) {
    // A repeated state, for example, reads "state 'idle': is defined twice".
    error = where.empty() ? bad.what : where + ": " + bad.what;
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    error = where.empty() ? e.what() : where + ": " + e.what();
    return nullptr;
  }
  return c;
}

}  // namespace sn
