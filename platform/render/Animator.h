#pragma once
// Animator: plays an AnimatorController on its object. Gameplay sets named parameters (triggers
// and bools, also floats and ints); transitions then switch the state, and the state switches
// the picture of the SpriteTarget on the object or below it (a SpriteRenderer or a UI image)
// and/or moves the object's transform through key frames.
//
// Each frame, in the Update phase after gameplay components (execution order 1000): the first
// transition whose conditions hold fires (one per frame) and consumes its trigger, then the
// state's time advances by the scaled frame time (or the unscaled one with `unscaledTime`, for
// pictures on a paused screen) and its frame and keys are applied. A trigger stays set until a
// transition uses it or ResetTrigger clears it. A parameter the controller does not declare is
// ignored with a warning (once per name).

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render/AnimatorController.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/Component.h"

namespace sn {

class SpriteTarget;

class Animator : public Component {
  SN_COMPONENT(Animator, Component)

 public:
  AssetRef<AnimatorController> controller;
  bool unscaledTime = false;
  float speed = 1;

  static void Describe(TypeBuilder<Animator>& t);
  void Awake() override;
  void Update() override;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  /// True while a trigger is set and not yet used.
  bool IsTriggerSet(const std::string& name) const;

  /// Jumps to a state now (its time starts at 0); unknown names log a warning.
  void Play(const std::string& state);
  /// The current state's name (empty without a controller) and its time in seconds.
  const std::string& currentState() const;
  bool IsInState(const std::string& state) const { return currentState() == state; }
  float stateTime() const { return stateTime_; }
  /// Advances by `dt` seconds: transitions, then time, then frame and keys (Update calls it).
  void Step(float dt);

 private:
  const AnimatorParameter* Param(const std::string& name, AnimatorParameterType type) const;
  void EnsureInitialised();
  void Enter(int state);
  bool TransitionHolds(const AnimatorTransition& t) const;
  void Apply();
  SpriteTarget* Target();

  std::shared_ptr<AnimatorController> active_;  // the controller the values belong to
  std::map<std::string, float> values_;
  std::set<std::string> triggers_;
  mutable std::set<std::string> warned_;
  int state_ = -1;
  float stateTime_ = 0;
  int shownFrame_ = -1;
  bool restCaptured_ = false;
  Vec3 restPosition_{0};
  Quat restRotation_ = math::Identity();
  Vec3 restScale_{1};
};

}  // namespace sn
