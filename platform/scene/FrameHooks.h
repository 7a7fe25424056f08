#pragma once
// FrameHooks: which of the hooks run every frame or physics step (FixedUpdate, Update,
// LateUpdate) a component class defines, itself or in a class between it and Component. The
// engine walks each hook's own list of components whose class defines it: most components of a
// scene (colliders, renderers, UI parts) have no such work, and walking them all three times a
// frame, to call empty functions, was a large part of a frame.

#include <concepts>
#include <cstdint>

namespace sn {

class Collider;
class Component;

struct FrameHooks {
  /// kTriggers: any of OnTriggerEnter, OnTriggerStay and OnTriggerExit, which the physics
  /// delivers only to components that may define one. kUnknown: a class not told apart.
  enum : uint8_t {
    kFixedUpdate = 1,
    kUpdate = 2,
    kLateUpdate = 4,
    kAll = 7,
    kTriggers = 8,
    kUnknown = kAll | kTriggers
  };

  /// The hooks class T defines. A hook that cannot be told apart from Component's own (hidden by
  /// an overload of the same name, or declared private) counts as defined, so it still runs.
  template <class T>
  static constexpr uint8_t Of() {
    using Inherited = void (Component::*)();
    uint8_t hooks = 0;
    if (!requires {
          { &T::FixedUpdate } -> std::same_as<Inherited>;
        })
      hooks |= kFixedUpdate;
    if (!requires {
          { &T::Update } -> std::same_as<Inherited>;
        })
      hooks |= kUpdate;
    if (!requires {
          { &T::LateUpdate } -> std::same_as<Inherited>;
        })
      hooks |= kLateUpdate;
    using InheritedTrigger = void (Component::*)(Collider&);
    if (!requires {
          { &T::OnTriggerEnter } -> std::same_as<InheritedTrigger>;
          { &T::OnTriggerStay } -> std::same_as<InheritedTrigger>;
          { &T::OnTriggerExit } -> std::same_as<InheritedTrigger>;
        })
      hooks |= kTriggers;
    return hooks;
  }
};

}  // namespace sn
