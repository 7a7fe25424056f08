#pragma once
// AnimatorController: the states, parameters and transitions an Animator plays, read from a
// JSON file. A state shows a sequence of sprite frames and/or moves its object's transform
// through key frames; transitions switch states on a trigger, a bool, or the end of a state.
//
//   { "parameters": [ { "name": "talking", "type": "bool" },
//                     { "name": "angry", "type": "trigger" } ],
//     "start": "idle",
//     "states": [
//       { "name": "idle", "frames": ["sprites/teacher_face_normal.png"] },
//       { "name": "talk", "frames": ["sprites/teacher_face_talk_1.png",
//                                    "sprites/teacher_face_talk_2.png"], "frameRate": 6 },
//       { "name": "angry", "frames": ["sprites/teacher_face_angry.png"], "duration": 1,
//         "loop": false },
//       { "name": "hop", "duration": 0.5, "keys": [ { "time": 0, "position": [0, 0, 0] },
//                                                   { "time": 0.25, "position": [0, 0.4, 0] },
//                                                   { "time": 0.5, "position": [0, 0, 0] } ] } ],
//     "transitions": [
//       { "from": "idle", "to": "talk", "bool": "talking", "value": true },
//       { "from": "talk", "to": "idle", "bool": "talking", "value": false },
//       { "from": "*", "to": "angry", "trigger": "angry" },
//       { "from": "angry", "to": "idle", "atEnd": true } ] }
//
// A state lasts `duration` seconds (default: its frames at frameRate, or its last key's time)
// and loops unless "loop" is false. Key positions are offsets from the object's local position
// when the state starts, rotations Euler degrees turned on top of its local rotation, scales
// multipliers of its local scale. A transition's conditions must all hold; "from": "*" means
// any state; the first matching transition in file order wins.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Asset.h"

namespace sn {

class AssetCache;
class Texture;

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;
};

struct AnimatorKey {
  float time = 0;
  std::optional<Vec3> position;
  std::optional<Vec3> rotation;  ///< Euler degrees
  std::optional<Vec3> scale;
};

struct AnimatorState {
  std::string name;
  std::vector<std::shared_ptr<Texture>> frames;
  std::vector<std::string> framePaths;
  float frameRate = 10;
  float duration = 0;
  bool loop = true;
  std::vector<AnimatorKey> keys;
};

struct AnimatorTransition {
  int from = -1;  ///< state index; -1 for any state
  int to = 0;
  std::string trigger;   ///< empty: none
  std::string boolName;  ///< empty: none
  bool boolValue = true;
  bool atEnd = false;  ///< when a non-looping state has played to its end
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int startState = 0;

  /// Reads a controller; frames load through `assets` when given. nullptr and `error` naming
  /// the state or transition on bad data.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json,
                                                      AssetCache* assets, std::string& error);
  /// Index of a state by name, or -1.
  int FindState(const std::string& name) const;
  const AnimatorParameter* FindParameter(const std::string& name) const;
};

}  // namespace sn
