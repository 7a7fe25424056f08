#pragma once
// CapsuleBoxCollision: an exact capsule-against-box contact algorithm for Bullet. Bullet handles
// this pair with its general convex method, which loses precision against long boxes (a capsule
// sliding along a 100-unit wall sinks into it by up to 0.2); this one finds the deepest point of
// the capsule's segment in the box from the box's signed distance (CollisionShape) and reports
// it, plus the segment's ends where the capsule lies along a face. Used by BulletWorld for the
// simulation's contacts and for contact tests.

#include <memory>

class btCollisionDispatcher;

namespace sn {

class CapsuleBoxCollision {
 public:
  CapsuleBoxCollision();
  ~CapsuleBoxCollision();
  CapsuleBoxCollision(const CapsuleBoxCollision&) = delete;
  CapsuleBoxCollision& operator=(const CapsuleBoxCollision&) = delete;

  /// Makes the dispatcher use the algorithm for capsule-box pairs. This object must outlive
  /// every use of the dispatcher.
  void Install(btCollisionDispatcher& dispatcher);

 private:
  struct Funcs;
  std::unique_ptr<Funcs> funcs_;
};

}  // namespace sn
