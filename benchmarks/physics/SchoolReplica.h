#pragma once
// A physics-only copy of the School's colliders and bodies in an engine of its own (no game
// scripts, so trigger reports reach nobody): the same shapes, fields and parent chains, and the
// same layers. It can be copied side by side several times (collider count) and hung deeper
// below extra parents (hierarchy depth). In each copy every character (the objects tagged NPC:
// kinematic bodies with their triggers, or triggers on no body) walks a circle round where it
// stood, moved by its transform as its agent moves it in a chase, and the player's dynamic body
// walks a square by its velocity; one step of motion per physics step.

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace sn {

class Engine;
class PhysicsWorld;
class Rigidbody;
class Transform;

class SchoolReplica {
 public:
  /// Copies every collider of `school`'s active objects `copies` times, 300 units apart, each
  /// root object hung below `extraDepth` more parents.
  SchoolReplica(const Engine& school, int copies, int extraDepth);
  ~SchoolReplica();

  /// The movers' places for the next step; then one physics step and its reports.
  void Move();
  void Step();

  Engine& engine() { return *engine_; }
  PhysicsWorld& physics() { return *physics_; }
  /// Where Move puts character `i` (of every copy) and how fast every player walks.
  Vec3 CharacterPosition(size_t i) const;
  Vec3 PlayerVelocity() const;
  const std::vector<Transform*>& characters() const { return characters_; }
  const std::vector<Rigidbody*>& players() const { return players_; }

 private:
  std::unique_ptr<Engine> engine_;
  PhysicsWorld* physics_ = nullptr;
  std::vector<Vec3> characterHomes_;
  std::vector<Transform*> characters_;
  std::vector<Rigidbody*> players_;
  int step_ = 0;
};

}  // namespace sn
