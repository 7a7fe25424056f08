#pragma once
// CapsuleBoxCollision: an exact capsule-against-box contact algorithm for Bullet. Bullet handles
// this pair with its general convex method, which loses precision against long boxes (a capsule
// sliding along a 100-unit wall sinks into it by up to 0.2); this one finds the deepest point of
// the capsule's segment in the box from the box's signed distance (CollisionShape) and reports
// it, plus the segment's ends where the capsule lies along a face. Used by BulletWorld for the
// simulation's contacts and for contact tests, and directly for trigger overlaps.

#include <memory>

class btBoxShape;
class btCapsuleShape;
class btCollisionDispatcher;
class btTransform;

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
  /// Whether the algorithm finds the two touching or overlapping (a contact at distance 0 or
  /// less): the same answer as a contact test of the pair, without making the algorithm.
  static bool Touches(const btCapsuleShape& capsule, const btTransform& capsulePose,
                      const btBoxShape& box, const btTransform& boxPose);

 private:
  struct Funcs;
  std::unique_ptr<Funcs> funcs_;
};

}  // namespace sn
