#pragma once
// Service: an engine subsystem (physics, navigation, audio, rendering, device input, UI) plugged
// into the frame loop. Each hook runs at its place in the frame (see Engine::RunFrame); services
// run in the order they were added.

namespace sn {

class Scene;

class Service {
 public:
  virtual ~Service() = default;

  /// Phase 1: device input, window events, UI pointer events.
  virtual void BeginFrame() {}
  /// Phase 2, per physics step, after every component's FixedUpdate: advance the simulation.
  virtual void PhysicsStep(float /*dt*/) {}
  /// Phase 2, per physics step, after every service's PhysicsStep: deliver what it produced
  /// (trigger enter, stay, exit).
  virtual void DeliverPhysicsEvents() {}
  /// Phase 4: navigation agents advance by the scaled frame time.
  virtual void NavigationStep(float /*dt*/) {}
  /// Phase 5, after every component's LateUpdate.
  virtual void AfterLateUpdate() {}
  /// Phase 6, after deferred destruction and scene loads: draw the frame, mix audio.
  virtual void EndFrame() {}
  /// A scene has been loaded and its objects awakened (navigation bakes here).
  virtual void SceneLoaded(Scene& /*scene*/) {}
  /// A scene is about to be unloaded (its objects still exist).
  virtual void SceneUnloading(Scene& /*scene*/) {}
  /// The scene left for another is gone and the asset cache has let go of what nothing holds;
  /// the next scene's assets load after this (let go of GPU copies of pictures gone here).
  virtual void SceneUnloaded() {}
};

}  // namespace sn
