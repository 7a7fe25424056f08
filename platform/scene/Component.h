#pragma once
// Component: a piece of behaviour on a scene object. The engine calls its hooks in this order
// (the full lifecycle is in docs/engine.md):
//
//   Awake      once, when the component first exists on an active object
//   OnEnable   every time it becomes enabled on an active object
//   Start      once, before the first physics step or frame work it takes part in
//   FixedUpdate  every physics step (0.02 s of scaled time; none at time scale 0)
//   OnTriggerEnter/Stay/Exit  after each physics step
//   Update     every frame; then due timed routines and delayed calls
//   LateUpdate every frame, after every component's Update and the navigation step
//   OnDisable  when disabled, deactivated or destroyed while enabled
//   OnDestroy  when destroyed (deferred to the end of the frame, or at once with
//              DestroyImmediate), if Awake ran
//
// Components reach the engine through engine(), time(), random() and the find helpers, and
// each other through fields (Ref<T>) and GetComponent.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/FrameHooks.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"

namespace sn {

class Engine;
class GameObject;
class Transform;
class Collider;
class Time;
class Random;

/// Identifies one started routine so that it can be stopped.
struct RoutineHandle {
  unsigned long long id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& type() const;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;  // inline below, once GameObject is known
  Engine& engine() const;
  Time& time() const;
  Random& random() const;

  /// The enable switch of this component (true unless switched off).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;  // inline below
  /// True once destruction was requested (the component may still exist until frame end).
  bool destroyRequested() const { return destroyRequested_; }

  /// "ObjectName (TypeName)".
  std::string ToText() const override;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  // Lookup on this component's object and its hierarchy.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed routines and delayed calls, all owned by this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  /// Calls `fn` after `delay` seconds of scaled time (unscaled with InvokeRealtime). Delayed
  /// calls survive deactivation and are dropped when the component is destroyed.
  void Invoke(std::function<void()> fn, float delay);
  void InvokeRealtime(std::function<void()> fn, float delay);
  void CancelInvokes();

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  /// Whether its class may define one of the three trigger hooks (FrameHooks::kTriggers).
  bool mayHearTriggers() const { return (frameHooks_ & FrameHooks::kTriggers) != 0; }
  /// The object's world pose may have changed (a local value of its transform or of a parent's
  /// set, or a re-parenting). Only on objects whose transform was asked to tell
  /// (Transform::TellComponentsOfChanges), and once for every change after the pose was last
  /// read. It runs in the middle of the change: it must not move transforms or change objects.
  virtual void OnTransformChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and no OnDisable since
  bool destroyRequested_ = false;
  bool dead_ = false;  // OnDestroy ran; waiting to be freed at frame end
  bool startQueued_ = false;
  uint8_t frameHooks_ = FrameHooks::kUnknown;  // the hooks its class defines; set when attached
};

}  // namespace sn

#include "platform/scene/GameObject.h"

namespace sn {

inline Transform& Component::transform() const {
  return gameObject_->transform();
}
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !dead_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace sn
