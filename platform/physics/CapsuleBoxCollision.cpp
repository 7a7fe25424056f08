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
    const btTransform& capsulePose = capsuleWrap->getWorldTransform();
    const btVector3 half =
        capsulePose.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    const Vec3 a = FromBt(boxPose.invXform(capsulePose.getOrigin() - half));
    const Vec3 b = FromBt(boxPose.invXform(capsulePose.getOrigin() + half));
    const CollisionShape shape = CollisionShape::Box(FromBt(box->getHalfExtentsWithMargin()));
    const float radius = capsule->getRadius();
    const float reach = manifold_->getContactBreakingThreshold();

    const auto report = [&](Vec3 p, float distance) {
      if (distance - radius >= reach) return;
      const Vec3 n = shape.SurfaceNormal(p);
      const btVector3 normal = boxPose.getBasis() * ToBt(n);
      const btVector3 onBox = boxPose * ToBt(p - n * distance);
      result->addContactPoint(normal, onBox, distance - radius);
    };
    float t = 0;
    const float deepest = shape.NearestOnSegment(a, b, t);
    report(a + (b - a) * t, deepest);
    for (float end : {0.0f, 1.0f}) {
      if (std::fabs(end - t) < 0.05f) continue;
      const Vec3 p = end == 0 ? a : b;
      const float d = shape.SignedDistance(p);
      if (d - deepest <= kLineContactTolerance) report(p, d);
    }
    if (manifold_->getNumContacts()) result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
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
CapsuleBoxCollision::~CapsuleBoxCollision() = default;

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
