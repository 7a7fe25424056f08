/*
 * Finds the contacts between a capsule and a box by treating the capsule as a line segment with a
 * radius. Place moves the segment into the box's frame, and ForEachContact measures it against the
 * box and reports one to three points. CapsuleBoxAlgorithm turns those points into world-space
 * contacts in a manifold it holds for its lifetime, while Touches runs the same search and keeps
 * only a yes or no. Install gives the dispatcher one creator for each order of the pair.
 */
#include "platform/physics/CapsuleBoxCollision.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/CollisionShape.h"

namespace sn {

namespace {

Vec3 FromBt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
btVector3 ToBt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}

// A segment end counts as touching too when it is this close to the deepest point's distance.
constexpr float kLineContactTolerance = 0.01f;

// The capsule's segment in the box's frame, with the box and the capsule's radius.
struct SegmentInBox {
  Vec3 a, b;
  CollisionShape box;
  float radius;
};

// Bullet's half height leaves out the caps, so the segment runs between the cap centres. With half
// height 0.5 along y, an upright capsule at the origin and an unrotated box at (0, -1, 0) give a =
// (0, 0.5, 0) and b = (0, 1.5, 0). The half extents must include the margin, or the box would come
// out too small.
SegmentInBox Place(const btCapsuleShape& capsule, const btTransform& capsulePose,
                   const btBoxShape& box, const btTransform& boxPose) {
  const btVector3 half =
      capsulePose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
  return {FromBt(boxPose.invXform(capsulePose.getOrigin() - half)),
          FromBt(boxPose.invXform(capsulePose.getOrigin() + half)),
          CollisionShape::Box(FromBt(box.getHalfExtentsWithMargin())), capsule.getRadius()};
}

// Calls report(point, signed distance to the box) for the segment's point deepest in the box,
// and for each end of the segment that lies about as deep (a capsule along a face).
template <class Report>
void ForEachContact(const SegmentInBox& s, Report&& report) {
  float t = 0;
  const float deepest = s.box.NearestOnSegment(s.a, s.b, t);
  report(s.a + (s.b - s.a) * t, deepest);
  for (float end : {0.0f, 1.0f}) {
    // An end this near the deepest point would only repeat it. With t = 0.03 the first end is
    // skipped and the second is tested; with t = 0.5 both are tested, so a capsule lying flat can
    // give three contacts.
    if (std::fabs(end - t) < 0.05f) continue;
    const Vec3 p = end == 0 ? s.a : s.b;
    const float d = s.box.SignedDistance(p);
    if (d - deepest <= kLineContactTolerance) report(p, d);
  }
}

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                      bool swapped)
      : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
    const btCollisionObjectWrapper* capsule = swapped ? body1 : body0;
    const btCollisionObjectWrapper* box = swapped ? body0 : body1;
    // The manifold always has the capsule first and the box second, whichever way round Bullet
    // hands the pair in; contact points are given as normal and point on the box.
    manifold_ =
        m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
  }

  ~CapsuleBoxAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                        btManifoldResult* result) override {
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);

    const btTransform& boxPose = boxWrap->getWorldTransform();
    const SegmentInBox s = Place(*capsule, capsuleWrap->getWorldTransform(), *box, boxPose);
    const float reach = manifold_->getContactBreakingThreshold();
    ForEachContact(s, [&](Vec3 p, float distance) {
      // The distance is measured from the segment, so the radius comes off to get the gap between
      // the surfaces: 0.48 with radius 0.5 is an overlap of 0.02. Positive gaps below the breaking
      // threshold are still reported.
      if (distance - s.radius >= reach) return;
      const Vec3 n = s.box.SurfaceNormal(p);
      const btVector3 normal = boxPose.getBasis() * ToBt(n);
      // Goes back along the normal to the box's surface. With the top face at y = 1 and the normal
      // up, a point at 1.3 (distance 0.3) and one at 0.9 (distance -0.1) both land at y = 1.
      const btVector3 onBox = boxPose * ToBt(p - n * distance);
      result->addContactPoint(normal, onBox, distance - s.radius);
    });
    // Updates the points kept from earlier steps and drops those that have drifted past the
    // threshold; adding new points does not do that.
    if (manifold_->getNumContacts()) result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // 1 means the whole step is free, so this algorithm never shortens a move.
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool swapped_;
};

struct CreateFunc : btCollisionAlgorithmCreateFunc {
  explicit CreateFunc(bool swapped) { m_swapped = swapped; }
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(ci, body0, body1, m_swapped);
  }
};

// Bullet's pool holds algorithms of its own largest kind; this one must fit in it.
static_assert(sizeof(CapsuleBoxAlgorithm) <= sizeof(btSphereBoxCollisionAlgorithm) + 16,
              "the capsule-box algorithm must fit Bullet's algorithm pool");

}  // namespace

struct CapsuleBoxCollision::Funcs {
  CreateFunc direct{false};
  CreateFunc swapped{true};
};

CapsuleBoxCollision::CapsuleBoxCollision() : funcs_(std::make_unique<Funcs>()) {}

bool CapsuleBoxCollision::Touches(const btCapsuleShape& capsule, const btTransform& capsulePose,
                                  const btBoxShape& box, const btTransform& boxPose) {
  bool touches = false;
  ForEachContact(Place(capsule, capsulePose, box, boxPose), [&](Vec3, float distance) {
    touches = touches || distance - capsule.getRadius() <= 0;
  });
  return touches;
}
// Defined here because destroying funcs_ needs the complete Funcs type, which the header only
// declares.
CapsuleBoxCollision::~CapsuleBoxCollision() = default;

// Both orders are registered, for contacts and for closest-point queries. The dispatcher stores
// plain pointers into funcs_ and does not own them.
void CapsuleBoxCollision::Install(btCollisionDispatcher& dispatcher) {
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                         &funcs_->direct);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                         &funcs_->swapped);
  dispatcher.registerClosestPointsCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             &funcs_->direct);
  dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                             &funcs_->swapped);
}

}  // namespace sn
