#pragma once
// The raw-Bullet twin of an engine's physics world: the same shapes, with the same sizes,
// margins, frictions and collision groups, and the engine's exact capsule-box contacts (Bullet's
// general convex method finds other contacts for that pair), in a Bullet world of its own, set
// up the way a
// programmer using Bullet directly would set up the same game:
// - colliders on no body are static objects: solids in the static group, triggers as sensor
//   objects that form no broadphase pairs;
// - a dynamic body is a rigid body with its solid shapes (one compound, or the shape itself when
//   it sits at the body's origin), its triggers sensor objects that follow it;
// - a kinematic body with solid shapes is a kinematic rigid body; one with only triggers is just
//   those sensor objects, moved by hand (no rigid body: it has nothing to collide with);
// - after each step the dynamic bodies' poses are read and their sensors follow, and the trigger
//   overlaps are found: each body's solids against the triggers, each body's triggers against
//   everything, never against the body's own shapes. Two ways to find them:
//   - ContactTests: a contact test of each body's solids and of each of its sensors, which makes
//     a collision algorithm for every candidate pair at every step;
//   - GhostPairs: each sensor (and each body's solids, against the scene's triggers) is a ghost
//     object whose pairs the broadphase keeps as they start and end. After the step each ghost
//     pair whose bounds overlap is answered: a capsule against a box by the capsule-box
//     computation alone, a sphere surely clear of a box at once, the others by the collision
//     algorithm the pair keeps while it lasts. The dynamics step itself skips these pairs.

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace sn {

class Collider;
class Engine;
class GameObject;

class BulletTwin {
 public:
  /// Two colliders of the engine, lower address first.
  using Pair = std::pair<const Collider*, const Collider*>;

  enum class OverlapSearch { ContactTests, GhostPairs };

  /// Copies every collider of the engine's active objects as it stands now.
  BulletTwin(const Engine& engine, OverlapSearch search);
  ~BulletTwin();
  BulletTwin(const BulletTwin&) = delete;
  BulletTwin& operator=(const BulletTwin&) = delete;

  /// A handle to move what the game moves by hand on `object`: its kinematic body, or its
  /// colliders that belong to no body. -1 when it has neither.
  int MoverOf(const GameObject& object);
  /// Puts the mover's object at `position`, its rotation kept, as moving its transform does.
  void Move(int mover, Vec3 position);
  /// The dynamic bodies, in the engine's collider order.
  size_t dynamicBodyCount() const;
  void SetBodyVelocity(size_t body, Vec3 velocity);
  /// One step of `dt`, the bodies' poses read back and the trigger overlaps found.
  void Step(float dt);

  /// The overlapping trigger pairs after the last step, sorted.
  const std::vector<Pair>& overlaps() const { return overlaps_; }
  /// How many objects the last step's overlap search started from (contact tests or ghosts).
  size_t queryCount() const;
  /// How many ghost pairs with overlapping bounds the last step looked at (GhostPairs only).
  size_t candidatePairCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<Pair> overlaps_;
};

}  // namespace sn
