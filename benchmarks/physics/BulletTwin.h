#pragma once
// The raw-Bullet twin of an engine's physics world: the same shapes in a Bullet world of its
// own, set up the way the engine sets up its simulation (static solids, sensor objects that form
// no broadphase pairs, one compound body per rigidbody with its sensors following it), and a
// step that does the engine's work with plain Bullet calls: move what moved, step, read the
// bodies' poses, find the trigger overlaps by contact tests.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace sn {

class Engine;

class BulletTwin {
 public:
  /// Copies every collider of the engine's active objects as it stands now.
  explicit BulletTwin(const Engine& engine);
  ~BulletTwin();
  BulletTwin(const BulletTwin&) = delete;
  BulletTwin& operator=(const BulletTwin&) = delete;

  /// The static object copied from the collider on the object named `name` (in copy order).
  std::vector<int> StaticsNamed(const char* name) const;
  void MoveStatic(int object, Vec3 position);
  void SetBodyVelocity(size_t body, Vec3 velocity);
  /// One step of `dt`, the bodies' poses read back and the trigger overlaps found.
  void Step(float dt);

  size_t objectCount() const;
  size_t bodyCount() const;
  size_t overlapCount() const { return overlaps_.size(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::pair<const void*, const void*>> overlaps_;
};

}  // namespace sn
