/*
 * Runs a controller's state machine for one object. Setters store parameters in values_ and
 * triggers_; Step tests transitions against them, Enter switches state_, and Apply turns
 * stateTime_ into a sprite and a transform. state_ is an index into active_->states, so the two
 * must change together, which EnsureInitialised takes care of.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteTarget.h"
#include "platform/render/Texture.h"

namespace sn {

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Field("speed", &Animator::speed)
      .Order(1000);
}

void Animator::Awake() {
  EnsureInitialised();
}

void Animator::Update() {
  Step(unscaledTime ? time().unscaledDeltaTime() : time().deltaTime());
}

void Animator::EnsureInitialised() {
  // Cheap when nothing changed, so each entry point that needs the controller calls it first.
  // Setters therefore work before Awake, and assigning another controller resets parameters and
  // triggers and enters its start state.
  if (active_ == controller.asset) return;
  active_ = controller.asset;
  values_.clear();
  triggers_.clear();
  // Must be cleared before Enter, which looks up the outgoing state by this index; an old one
  // would refer to the previous controller's list.
  state_ = -1;
  shownFrame_ = -1;
  if (!active_) return;
  for (const AnimatorParameter& p : active_->parameters) {
    if (p.type != AnimatorParameterType::Trigger) values_[p.name] = p.defaultValue;
  }
  Enter(active_->startState);
}

const AnimatorParameter* Animator::Param(const std::string& name,
                                         AnimatorParameterType type) const {
  const AnimatorParameter* p = active_ ? active_->FindParameter(name) : nullptr;
  // A parameter declared with another type counts as missing too, so SetBool on a float parameter
  // is ignored with the warning.
  if (p && p->type == type) return p;
  if (warned_.insert(name).second) {
    Log::Warning("Animator: parameter '" + name + "' does not exist", ToText());
  }
  return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
  EnsureInitialised();
  if (Param(name, AnimatorParameterType::Trigger)) triggers_.insert(name);
}
void Animator::ResetTrigger(const std::string& name) {
  triggers_.erase(name);
}
bool Animator::IsTriggerSet(const std::string& name) const {
  return triggers_.count(name) > 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  EnsureInitialised();
  if (Param(name, AnimatorParameterType::Bool)) values_[name] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  EnsureInitialised();
  if (Param(name, AnimatorParameterType::Float)) values_[name] = value;
}
float Animator::GetFloat(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}
void Animator::SetInteger(const std::string& name, int value) {
  EnsureInitialised();
  if (Param(name, AnimatorParameterType::Int)) values_[name] = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
  // Integers are stored as floats, which hold whole numbers exactly up to 16777216; rounding
  // rather than truncating turns 2.6 into 3.
  return static_cast<int>(std::lround(GetFloat(name)));
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return active_ && state_ >= 0 ? active_->states[static_cast<size_t>(state_)].name : none;
}

void Animator::Play(const std::string& state) {
  EnsureInitialised();
  const int index = active_ ? active_->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("Animator: no state '" + state + "'", ToText());
    return;
  }
  Enter(index);
}

void Animator::Enter(int state) {
  const AnimatorState& s = active_->states[static_cast<size_t>(state)];
  // Has to be read before state_ is overwritten below.
  const bool hadKeys = state_ >= 0 && !active_->states[static_cast<size_t>(state_)].keys.empty();
  // The rest pose is taken once, before the first keyed state moves anything, and later keyed
  // states reuse it. Capturing again halfway through a hop at height 0.4 would make that height
  // the new base and let the object drift.
  if (!s.keys.empty() && !restCaptured_) {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    restScale_ = transform().localScale();
    restCaptured_ = true;
  }
  // Apply leaves the transform alone in a state without keys, so the last key pose would stay if
  // it were not undone here.
  if (hadKeys && s.keys.empty() && restCaptured_) {
    transform().SetLocalPosition(restPosition_);
    transform().SetLocalRotation(restRotation_);
    transform().SetLocalScale(restScale_);
  }
  state_ = state;
  stateTime_ = 0;
  // Forces the new state's picture out even when its frame index equals the old one.
  shownFrame_ = -1;
  Apply();
}

bool Animator::TransitionHolds(const AnimatorTransition& t) const {
  if (t.from >= 0 && t.from != state_) return false;
  if (!t.trigger.empty() && !triggers_.count(t.trigger)) return false;
  if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) return false;
  if (t.atEnd) {
    const AnimatorState& s = active_->states[static_cast<size_t>(state_)];
    // A looping state never ends. Step adds time after testing transitions, so the end reached in
    // one step is noticed in the next.
    if (s.loop || stateTime_ < s.duration) return false;
  }
  // A bool transition into the state it comes from would restart it every frame.
  if (t.trigger.empty() && !t.atEnd && t.to == state_) return false;
  return true;
}

void Animator::Step(float dt) {
  EnsureInitialised();
  if (!active_ || state_ < 0) return;
  for (const AnimatorTransition& t : active_->transitions) {
    if (!TransitionHolds(t)) continue;
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(t.to);
    break;
  }
  // Added after a switch as well, so a state entered in this step already advances by this step's
  // time.
  stateTime_ += dt * speed;
  Apply();
}

SpriteTarget* Animator::Target() {
  return GetComponentInChildren<SpriteTarget>(true);
}

void Animator::Apply() {
  const AnimatorState& s = active_->states[static_cast<size_t>(state_)];
  float t = stateTime_;
  // The duration check avoids fmod by zero, which gives NaN. With duration 0.5, time 1.2 wraps to
  // 0.2.
  if (s.loop && s.duration > 0) {
    t = std::fmod(t, s.duration);
  } else {
    t = std::min(t, s.duration);
  }
  if (!s.frames.empty()) {
    // The small addition makes up for float rounding: a product of 2.99995 still counts as frame 3
    // instead of 2.
    int frame = static_cast<int>(std::floor(t * s.frameRate + 1e-4f));
    // Needed at the end of a state that does not loop: two frames at 6 per second last 1/3 s, and
    // 1/3 * 6 = 2 is one past the last index. It also holds the last picture when the duration is
    // longer than the frames.
    frame = std::clamp(frame, 0, static_cast<int>(s.frames.size()) - 1);
    if (frame != shownFrame_) {
      if (SpriteTarget* target = Target()) {
        target->SetSprite(AssetRef<Texture>{s.framePaths[static_cast<size_t>(frame)],
                                            s.frames[static_cast<size_t>(frame)]});
        // Recorded only once a target took the picture, so a target that appears later still gets
        // it.
        shownFrame_ = frame;
      }
    }
  }
  if (s.keys.empty()) return;
  // Interpolate each channel between the keys around t.
  auto sample = [&](auto member) -> std::optional<Vec3> {
    const AnimatorKey* before = nullptr;
    const AnimatorKey* after = nullptr;
    for (const AnimatorKey& k : s.keys) {
      // Channels are sampled separately; a key without this one is passed over and does not break
      // the blend between its neighbours.
      if (!(k.*member)) continue;
      // Relies on keys being sorted by time: the last match is the nearest key at or before t.
      if (k.time <= t) before = &k;
      if (k.time >= t && !after) after = &k;
    }
    if (!before && !after) return std::nullopt;
    if (!before) return *(after->*member);
    // Covers t past the last key, t exactly on a key, and two keys at the same time, which would
    // divide by zero below.
    if (!after || after == before || after->time <= before->time) return *(before->*member);
    // Heights 0.4 at 0.25 s and 0 at 0.5 s, sampled at 0.375 s, give f = 0.5 and height 0.2.
    const float f = (t - before->time) / (after->time - before->time);
    return glm::mix(*(before->*member), *(after->*member), f);
  };
  if (auto p = sample(&AnimatorKey::position)) transform().SetLocalPosition(restPosition_ + *p);
  if (auto r = sample(&AnimatorKey::rotation)) {
    // With the rest rotation on the left, the key's rotation turns about the object's own resting
    // axes.
    transform().SetLocalRotation(restRotation_ * math::FromEuler(*r));
  }
  if (auto sc = sample(&AnimatorKey::scale)) transform().SetLocalScale(restScale_ * *sc);
}

}  // namespace sn
