#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/CapsuleBoxCollision.h"

namespace sn {

namespace {

// Collision object tags (user index) and the broadphase group of sensor objects.
constexpr int kShapeTag = 1;
constexpr int kBodyTag = 2;
constexpr int kTriggerGroup = 1 << 6;
// Smallest size Bullet is given, so that degenerate colliders stay valid shapes.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
// Two shapes farther apart than this are apart for every contact algorithm too: their searches
// err by far less.
constexpr float kClearlyApart = 1e-3f;

btVector3 ToBt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
Vec3 FromBt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform ToBt(const BulletWorld::Pose& p) {
  return btTransform(ToBt(p.rotation), ToBt(p.position));
}
BulletWorld::Pose FromBt(const btTransform& t) {
  return {FromBt(t.getOrigin()), glm::normalize(FromBt(t.getRotation()))};
}
// The segment at the core of a sphere (a point) or a capsule, in world space.
struct Core {
  Vec3 a, b;
  float radius;
};

bool CoreOf(const CollisionShape& s, const btTransform& pose, Core& out) {
  if (s.kind == ShapeKind::Box) return false;
  Vec3 half(0);
  if (s.kind == ShapeKind::Capsule) half[std::clamp(s.axis, 0, 2)] = s.halfSegment;
  const Vec3 centre = FromBt(pose.getOrigin());
  const Vec3 offset = FromBt(pose.getBasis() * ToBt(half));
  out = {centre - offset, centre + offset, s.radius};
  return true;
}

// Whether two shapes are surely apart by more than kClearlyApart: a sphere or capsule against
// a sphere, capsule or box, measured by the other's exact signed distance along the core.
// Two boxes are not measured.
bool ClearlyApart(const CollisionShape& x, const btTransform& xPose, const CollisionShape& y,
                  const btTransform& yPose) {
  Core core;
  const CollisionShape* other = &y;
  const btTransform* otherPose = &yPose;
  if (!CoreOf(x, xPose, core)) {
    if (!CoreOf(y, yPose, core)) return false;
    other = &x;
    otherPose = &xPose;
  }
  const Vec3 a = FromBt(otherPose->invXform(ToBt(core.a)));
  const Vec3 b = FromBt(otherPose->invXform(ToBt(core.b)));
  float t = 0;
  const float distance = a == b ? other->SignedDistance(a) : other->NearestOnSegment(a, b, t);
  return distance - core.radius > kClearlyApart;
}

BulletWorld::Pose Compose(const BulletWorld::Pose& parent, const BulletWorld::Pose& local) {
  return {parent.position + parent.rotation * local.position,
          glm::normalize(parent.rotation * local.rotation)};
}

std::unique_ptr<btCollisionShape> MakeShape(const CollisionShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      const Vec3 h = glm::max(s.halfExtents, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      const float smallest = std::min(h.x, std::min(h.y, h.z));
      // The margin lies inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
    case ShapeKind::Capsule: {
      const float r = std::max(s.radius, kMinExtent);
      const float h = 2 * s.halfSegment;
      if (h <= 0) return std::make_unique<btSphereShape>(r);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

// Linear damping that scales the velocity by 1 / (1 + drag * dt) over one step of dt.
float DampingFor(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0)) return 0;
  const double factor = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<float>(std::clamp(1.0 - std::pow(factor, 1.0 / dt), 0.0, 1.0));
}

// What the trigger search last found for one broadphase pair from one of its two objects (the
// object searched from): the shape pairs, kept while neither object changes.
struct KeptAnswer {
  uint64_t testedAt = 0;  // the change clock of the search that found them; 0: never
  std::vector<std::pair<int, int>> pairs;
};

// The kept answers of one broadphase pair, from its first and from its second object.
struct PairAnswers {
  KeptAnswer from[2];
};

// A search object's bounds in the current trigger search. Its candidates are the kept pairs of
// the broadphase, which hold every object whose broadphase box meets the search object's box.
// Bounds that reach out of that box (Bullet leaves the box of a body too large to simulate as
// it was) are searched for in the whole tree instead.
struct QueryBounds {
  btDbvtVolume volume;
  bool walksTree = false;
};

struct ShapeRecord {
  BulletWorld::ShapeParams params;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject>
      object;  // static and trigger shapes; none for compound children
  bool used = false;
  uint64_t changedAt = 0;  // the change clock when the object was made, moved or reshaped
  QueryBounds query;       // a body's sensor: its bounds in the trigger search
};

struct BodyRecord {
  BulletWorld::BodyParams params;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // when the body has solid shapes
  std::unique_ptr<btEmptyShape> empty = std::make_unique<btEmptyShape>();
  std::vector<int> solids;    // shape ids, in compound child order
  std::vector<int> triggers;  // shape ids of the sensors that follow the body
  bool used = false;
  // A kinematic body with no solid shapes stays out of the world: it collides with nothing and
  // the step only notes where it stood. Its velocity is worked out from there when asked for
  // (`velocityStale`), as the world works out the velocity of the kinematic bodies in it.
  bool inWorld = false;
  bool velocityStale = false;
  btTransform poseBeforeStep = btTransform::getIdentity();
  float stepDt = 0;
  bool movedInStep = false;  // active before the step, so the step may have moved it
  float dampedFor = -1;      // the step length its damping was worked out for
  uint64_t changedAt = 0;    // the change clock when the body moved or was reshaped
  QueryBounds query;         // with solid shapes: its bounds in the trigger search
};

// How far a sphere of `radius` moving from `origin` along the unit vector `dir` can go before it
// leaves the box [lo, hi] grown by its radius for good (at least 1): beyond that it meets
// nothing the box holds.
float ReachInBox(Vec3 origin, Vec3 dir, float radius, Vec3 lo, Vec3 hi) {
  float exit = math::kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    if (dir[axis] == 0) continue;
    const float bound = dir[axis] > 0 ? hi[axis] + radius : lo[axis] - radius;
    exit = std::min(exit, (bound - origin[axis]) / dir[axis]);
  }
  return std::max(1.0f, exit + 1);
}

// Collects the broadphase candidates along a ray or a swept sphere.
struct CandidateCallback : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*>& objects;

  CandidateCallback(const btVector3& from, const btVector3& to,
                    std::vector<const btCollisionObject*>& into)
      : objects(into) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Bullet's default pools (4096 contact manifolds and collision algorithms) are written in full
// when made: 4.4 MiB for worlds that touch a few dozen pairs at once. A full pool hands out
// heap memory instead, so a world with more touching pairs still gets them all.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

struct BulletWorld::Impl {
  std::unique_ptr<CapsuleBoxCollision> capsuleBox = std::make_unique<CapsuleBoxCollision>();
  std::unique_ptr<btDefaultCollisionConfiguration> config =
      std::make_unique<btDefaultCollisionConfiguration>(PoolSizes());
  std::unique_ptr<btCollisionDispatcher> dispatcher =
      std::make_unique<btCollisionDispatcher>(config.get());
  // Lets every pair in: the sensor pairs' cache takes what the router hands it.
  struct AcceptAll : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override {
      return true;
    }
  };
  // Decides the broadphase's pairs as its collision groups do, and hands each pair in which a
  // sensor takes part (sensors form no pairs of the dynamics) to the sensor pairs.
  struct SensorPairRouter : btOverlapFilterCallback {
    Impl& impl;
    explicit SensorPairRouter(Impl& i) : impl(i) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      if ((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & kTriggerGroup) {
        impl.KeepSensorPair(*p0, *p1);
        return false;
      }
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
  };
  // The broadphase pairs of a sensor and an object of a body: the trigger search's candidates,
  // each with its kept answers (`m_internalTmpValue` is 1 + its index in `answers`, 0 for none).
  // Pairs whose boxes no longer meet are dropped by the search.
  AcceptAll acceptAll;
  std::unique_ptr<btHashedOverlappingPairCache> sensorPairs =
      std::make_unique<btHashedOverlappingPairCache>();
  std::vector<PairAnswers> answers;
  std::vector<int> freeAnswers;
  SensorPairRouter router{*this};
  std::unique_ptr<btDbvtBroadphase> broadphase = std::make_unique<btDbvtBroadphase>();
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver =
      std::make_unique<btSequentialImpulseConstraintSolver>();
  std::unique_ptr<btDiscreteDynamicsWorld> world = std::make_unique<btDiscreteDynamicsWorld>(
      dispatcher.get(), broadphase.get(), solver.get(), config.get());
  std::vector<ShapeRecord> shapes;
  std::vector<BodyRecord> bodies;
  std::vector<int> freeShapes;
  std::vector<int> freeBodies;
  Vec3 gravity{0, -9.81f, 0};
  // Storage kept from cast to cast: the broadphase's candidates and their shapes. Filters and
  // reports do not cast.
  std::vector<const btCollisionObject*> castObjects;
  std::vector<int> castIds;
  // Counts changes to collision objects: an answer found after an object's last change still
  // holds for it.
  uint64_t changeClock = 0;

  /// Calls `report(hit)` for every shape the cast touches that the filter lets through, in
  /// shape id order.
  template <class Report>
  void Cast(Vec3 origin, Vec3 dir, float radius, float maxDistance, const Filter& filter,
            Report&& report);

  Impl() {
    capsuleBox->Install(*dispatcher);
    sensorPairs->setOverlapFilterCallback(&acceptAll);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&router);
    world->setGravity(ToBt(gravity));
    // Static shapes are moved by hand (and their bounds updated then); the step only needs to
    // refresh the bounds of moving bodies.
    world->setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& s : shapes) {
      if (s.object) world->removeCollisionObject(s.object.get());
    }
    for (auto& b : bodies) {
      if (b.body && b.inWorld) world->removeRigidBody(b.body.get());
    }
  }

  ShapeRecord& shape(int id) {
    assert(id >= 0 && static_cast<size_t>(id) < shapes.size() && shapes[id].used);
    return shapes[static_cast<size_t>(id)];
  }
  const ShapeRecord& shape(int id) const {
    assert(id >= 0 && static_cast<size_t>(id) < shapes.size() && shapes[id].used);
    return shapes[static_cast<size_t>(id)];
  }
  BodyRecord& body(int id) {
    assert(id >= 0 && static_cast<size_t>(id) < bodies.size() && bodies[id].used);
    return bodies[static_cast<size_t>(id)];
  }
  const BodyRecord& body(int id) const {
    assert(id >= 0 && static_cast<size_t>(id) < bodies.size() && bodies[id].used);
    return bodies[static_cast<size_t>(id)];
  }

  BulletWorld::Pose BodyPose(int id) const { return FromBt(body(id).body->getWorldTransform()); }

  BulletWorld::Pose ShapeWorldPose(int id) const {
    const ShapeRecord& s = shape(id);
    return s.params.body >= 0 ? Compose(BodyPose(s.params.body), s.params.pose) : s.params.pose;
  }

  // ---- standalone objects (static shapes and sensors)

  void AddStandalone(int id) {
    ShapeRecord& s = shape(id);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.get());
    object->setWorldTransform(ToBt(ShapeWorldPose(id)));
    object->setUserIndex(kShapeTag);
    object->setUserIndex2(id);
    object->setFriction(s.params.friction);
    object->setRestitution(s.params.restitution);
    int flags = object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (s.params.trigger) {
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      object->setCollisionFlags(flags);
      // Sensors form no pairs of the dynamics: the broadphase hands their pairs to the trigger
      // search, which answers them after the step.
      world->addCollisionObject(object.get(), kTriggerGroup, 0);
    } else {
      object->setCollisionFlags(flags);
      world->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    object->forceActivationState(ISLAND_SLEEPING);
    s.object = std::move(object);
    s.changedAt = ++changeClock;
  }

  void RemoveStandalone(ShapeRecord& s) {
    if (!s.object) return;
    DropSensorPairs(*s.object);
    world->removeCollisionObject(s.object.get());
    s.object.reset();
  }

  void PlaceStandalone(int id) {
    ShapeRecord& s = shape(id);
    if (!s.object) return;
    s.object->setWorldTransform(ToBt(ShapeWorldPose(id)));
    world->updateSingleAabb(s.object.get());
    s.changedAt = ++changeClock;
  }

  // ---- bodies

  void ApplyBodyParams(BodyRecord& b) {
    btRigidBody& rb = *b.body;
    const BulletWorld::BodyParams& p = b.params;
    b.dampedFor = -1;
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    if (p.kinematic) {
      rb.setMassProps(0, btVector3(0, 0, 0));
      rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      const float mass = std::max(p.mass, 1e-6f);
      btVector3 inertia(0, 0, 0);
      if (!b.solids.empty()) {
        b.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
      } else {
        const float i = 0.1f * mass;  // a sphere of radius 0.5
        inertia = btVector3(i, i, i);
      }
      rb.setMassProps(mass, inertia);
      rb.updateInertiaTensor();
      if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    int bodyFlags = rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!p.useGravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rb.setFlags(bodyFlags);
    rb.setGravity(p.useGravity && !p.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    rb.setLinearFactor(ToBt(p.linearFactor));
    rb.setAngularFactor(ToBt(p.angularFactor));
    rb.setSleepingThresholds(0.1f, 0.1f);

    float friction = 0.6f;
    float restitution = 0;
    float smallest = 0;
    for (size_t i = 0; i < b.solids.size(); ++i) {
      const ShapeRecord& s = shape(b.solids[i]);
      const Vec3 h = s.params.shape.LocalHalfSize();
      const float m = std::min(h.x, std::min(h.y, h.z));
      friction = i == 0 ? s.params.friction : std::min(friction, s.params.friction);
      restitution = i == 0 ? s.params.restitution : std::max(restitution, s.params.restitution);
      smallest = i == 0 ? m : std::min(smallest, m);
    }
    rb.setFriction(friction);
    rb.setRestitution(restitution);
    // Continuous collision keeps fast small bodies from tunnelling through thin walls.
    rb.setCcdMotionThreshold(p.kinematic ? 0 : smallest);
    rb.setCcdSweptSphereRadius(smallest * 0.9f);
  }

  // The velocity of an out-of-world kinematic body over its last step.
  static void RefreshVelocity(BodyRecord& b) {
    if (!b.velocityStale) return;
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(b.poseBeforeStep, b.body->getInterpolationWorldTransform(),
                                       b.stepDt, linear, angular);
    b.body->setLinearVelocity(linear);
    b.body->setAngularVelocity(angular);
    b.velocityStale = false;
  }

  void RemoveBodyFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    DropSensorPairs(*b.body);
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
  }

  void AddBodyToWorld(BodyRecord& b) {
    btRigidBody* rb = b.body.get();
    b.changedAt = ++changeClock;  // its shape or its group may be new
    if (b.solids.empty() && b.params.kinematic) return;
    RefreshVelocity(b);
    b.inWorld = true;
    if (b.solids.empty()) {
      world->addRigidBody(rb, 0, 0);  // nothing to collide with: only its sensors act
    } else if (b.params.kinematic) {
      world->addRigidBody(
          rb, btBroadphaseProxy::KinematicFilter,
          btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter |
                                          btBroadphaseProxy::KinematicFilter | kTriggerGroup));
    } else {
      world->addRigidBody(rb, btBroadphaseProxy::DefaultFilter,
                          btBroadphaseProxy::AllFilter ^ kTriggerGroup);
    }
    // addRigidBody sets the world's gravity on dynamic bodies; keep the body's own setting.
    rb->setGravity(b.params.useGravity && !b.params.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  }

  // A body whose only solid shape sits at its origin uses that shape itself: Bullet's
  // continuous collision works on convex shapes only, not on compounds.
  bool UsesShapeDirectly(const BodyRecord& b) const {
    return b.solids.size() == 1 && shape(b.solids[0]).params.pose == BulletWorld::Pose{};
  }

  // Rebuilds the collision shape of a body from its solid shapes (after a membership, geometry
  // or direct-shape change). A sleeping body stays asleep.
  void RebuildBody(int id) {
    BodyRecord& b = body(id);
    const bool sleeping = b.body->getActivationState() == ISLAND_SLEEPING;
    RemoveBodyFromWorld(b);
    std::sort(b.solids.begin(), b.solids.end());
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* used = b.empty.get();
    if (UsesShapeDirectly(b)) {
      used = shape(b.solids[0]).shape.get();
    } else if (!b.solids.empty()) {
      compound = std::make_unique<btCompoundShape>();
      for (int sid : b.solids) {
        ShapeRecord& s = shape(sid);
        compound->addChildShape(ToBt(s.params.pose), s.shape.get());
      }
      used = compound.get();
    }
    b.body->setCollisionShape(used);
    b.compound = std::move(compound);  // the old compound goes only after the body let go of it
    ApplyBodyParams(b);
    AddBodyToWorld(b);
    if (sleeping) {
      b.body->forceActivationState(ISLAND_SLEEPING);
    } else {
      b.body->activate(true);
    }
  }

  int ChildIndex(const BodyRecord& b, int shapeId) const {
    auto it = std::find(b.solids.begin(), b.solids.end(), shapeId);
    return it == b.solids.end() ? -1 : static_cast<int>(it - b.solids.begin());
  }

  void PlaceSensors(int id) {
    const btTransform& pose = body(id).body->getWorldTransform();
    for (int sid : body(id).triggers) {
      ShapeRecord& s = shape(sid);
      s.object->setWorldTransform(pose * ToBt(s.params.pose));
      world->updateSingleAabb(s.object.get());
      s.changedAt = ++changeClock;
    }
  }

  // ---- linking shapes into the world

  // Takes a shape out of the world; notes a body whose compound must be rebuilt.
  void Unlink(int id, std::set<int>& touched) {
    ShapeRecord& s = shape(id);
    RemoveStandalone(s);
    if (s.params.body >= 0) {
      BodyRecord& b = body(s.params.body);
      if (s.params.trigger) {
        std::erase(b.triggers, id);
      } else {
        std::erase(b.solids, id);
        touched.insert(s.params.body);
      }
    }
  }

  void Link(int id, std::set<int>& touched) {
    ShapeRecord& s = shape(id);
    if (s.params.body >= 0 && !s.params.trigger) {
      BodyRecord& b = body(s.params.body);
      b.solids.push_back(id);
      touched.insert(s.params.body);
      return;
    }
    if (s.params.body >= 0) {
      auto& list = body(s.params.body).triggers;
      list.insert(std::upper_bound(list.begin(), list.end(), id), id);
    }
    AddStandalone(id);
  }

  // The shape id behind one side of a contact.
  int Resolve(const btCollisionObjectWrapper* wrap, int index) const {
    const btCollisionObject* object = wrap->getCollisionObject();
    const int tag = object->getUserIndex();
    if (tag == kShapeTag) return object->getUserIndex2();
    if (tag != kBodyTag) return -1;
    const BodyRecord& b = body(object->getUserIndex2());
    const btCollisionShape* child = wrap->getCollisionShape();
    for (int sid : b.solids) {
      if (shape(sid).shape.get() == child) return sid;
    }
    if (index >= 0 && static_cast<size_t>(index) < b.solids.size()) {
      return b.solids[static_cast<size_t>(index)];
    }
    return -1;
  }

  bool PairCounts(int a, int b) const {
    const ShapeRecord& sa = shape(a);
    const ShapeRecord& sb = shape(b);
    if (!sa.params.trigger && !sb.params.trigger) return false;
    if (sa.params.body < 0 && sb.params.body < 0) return false;
    return sa.params.body != sb.params.body;
  }

  bool OwnedBy(const btCollisionObject& o, int bodyId) const {
    if (o.getUserIndex() == kBodyTag) return o.getUserIndex2() == bodyId;
    return o.getUserIndex() == kShapeTag && shape(o.getUserIndex2()).params.body == bodyId;
  }

  bool IsTrigger(const btCollisionObject& o) const {
    return o.getUserIndex() == kShapeTag && shape(o.getUserIndex2()).params.trigger;
  }

  // When the object was last made, moved or reshaped.
  uint64_t ChangedAt(const btCollisionObject& o) const {
    if (o.getUserIndex() == kBodyTag) return body(o.getUserIndex2()).changedAt;
    return o.getUserIndex() == kShapeTag ? shape(o.getUserIndex2()).changedAt : changeClock;
  }

  // Whether two standalone objects are surely too far apart to touch.
  bool ApartStandalone(const btCollisionObject& x, const btCollisionObject& y) const {
    if (x.getUserIndex() != kShapeTag || y.getUserIndex() != kShapeTag) return false;
    return ClearlyApart(shape(x.getUserIndex2()).params.shape, x.getWorldTransform(),
                        shape(y.getUserIndex2()).params.shape, y.getWorldTransform());
  }

  // The pair of a sensor capsule and a box, which CapsuleBoxCollision answers without the
  // dispatcher's algorithm, or (-1, -1).
  std::pair<int, int> CapsuleBox(const btCollisionObject& query,
                                 const btCollisionObject& other) const {
    if (query.getUserIndex() != kShapeTag || other.getUserIndex() != kShapeTag ||
        query.getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE ||
        other.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      return {-1, -1};
    }
    return {query.getUserIndex2(), other.getUserIndex2()};
  }

  // ---- the trigger search

  using ShapePairs = std::vector<std::pair<int, int>>;

  // Whether the object is a body or one of its shapes: only pairs with such an object report.
  bool OnABody(const btCollisionObject& o) const {
    if (o.getUserIndex() == kBodyTag) return true;
    return o.getUserIndex() == kShapeTag && shape(o.getUserIndex2()).params.body >= 0;
  }

  // A broadphase pair of a sensor and another object, as the broadphase finds their boxes
  // meeting (again and again while they do: the cache keeps each pair once).
  void KeepSensorPair(btBroadphaseProxy& p0, btBroadphaseProxy& p1) {
    if (OnABody(*static_cast<const btCollisionObject*>(p0.m_clientObject)) ||
        OnABody(*static_cast<const btCollisionObject*>(p1.m_clientObject))) {
      sensorPairs->addOverlappingPair(&p0, &p1);
    }
  }

  PairAnswers& AnswersOf(btBroadphasePair& pair) {
    if (pair.m_internalTmpValue == 0) {
      int index = static_cast<int>(answers.size());
      if (freeAnswers.empty()) {
        answers.emplace_back();
      } else {
        index = freeAnswers.back();
        freeAnswers.pop_back();
      }
      pair.m_internalTmpValue = index + 1;
    }
    return answers[static_cast<size_t>(pair.m_internalTmpValue - 1)];
  }

  // Drops the sensor pair at `index` with its answers; the last pair takes its place.
  void DropSensorPair(int index) {
    btBroadphasePair& pair = sensorPairs->getOverlappingPairArray()[index];
    if (pair.m_internalTmpValue > 0) {
      const int kept = pair.m_internalTmpValue - 1;
      for (KeptAnswer& answer : answers[static_cast<size_t>(kept)].from) {
        answer.testedAt = 0;
        answer.pairs.clear();
      }
      freeAnswers.push_back(kept);
    }
    sensorPairs->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher.get());
  }

  // Before an object leaves the world: its proxy goes, and its sensor pairs with it.
  void DropSensorPairs(const btCollisionObject& o) {
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    btBroadphasePairArray& pairs = sensorPairs->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
      if (pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy) {
        DropSensorPair(i);
      } else {
        ++i;
      }
    }
  }

  // The search bounds of an object the trigger search starts from (a body with solid shapes,
  // which looks for triggers only, or a body's sensor), and its body; null for other objects.
  QueryBounds* QueryOf(const btCollisionObject& o, int& bodyId, bool& triggersOnly) {
    if (o.getUserIndex() == kBodyTag) {
      BodyRecord& b = body(o.getUserIndex2());
      if (b.solids.empty()) return nullptr;
      bodyId = o.getUserIndex2();
      triggersOnly = true;
      return &b.query;
    }
    if (o.getUserIndex() != kShapeTag) return nullptr;
    ShapeRecord& s = shape(o.getUserIndex2());
    if (!s.params.trigger || s.params.body < 0) return nullptr;
    bodyId = s.params.body;
    triggersOnly = false;
    return &s.query;
  }

  static void Bound(const btCollisionObject& o, QueryBounds& bounds) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    bounds.volume = btDbvtVolume::FromMM(lo, hi);
    const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
    bounds.walksTree = !proxy || !proxy->leaf->volume.Contain(bounds.volume);
  }

  void BoundQueries() {
    for (BodyRecord& b : bodies) {
      if (!b.used) continue;
      if (!b.solids.empty()) Bound(*b.body, b.query);
      for (int sid : b.triggers) {
        ShapeRecord& sensor = shape(sid);
        Bound(*sensor.object, sensor.query);
      }
    }
  }

  // Whether a search from an object of `bodyId` looks at `o`: never at the body's own shapes,
  // and only at triggers when it searches from the body's solid shapes.
  bool Looks(const btCollisionObject& o, int bodyId, bool triggersOnly) const {
    return (!triggersOnly || IsTrigger(o)) && !OwnedBy(o, bodyId);
  }

  // Collects the counting shape pairs of one contact test, each once.
  struct PairContacts : btCollisionWorld::ContactResultCallback {
    const Impl& impl;
    ShapePairs& out;

    PairContacts(const Impl& i, ShapePairs& into) : impl(i), out(into) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
      if (cp.getDistance() > 0) return 0;
      const int a = impl.Resolve(w0, index0);
      const int b = impl.Resolve(w1, index1);
      if (a < 0 || b < 0 || a == b || !impl.PairCounts(a, b)) return 0;
      const std::pair<int, int> pair{std::min(a, b), std::max(a, b)};
      if (std::find(out.begin(), out.end(), pair) == out.end()) out.push_back(pair);
      return 0;
    }
  };

  // The overlapping shape pairs of `query` (a body with solid shapes or a body's sensor) and a
  // candidate, added to `out`: a sensor capsule against a box by CapsuleBoxCollision, shapes
  // surely apart by nothing, the others by the dispatcher's algorithm for the two.
  void Answer(const btCollisionObject& query, const btCollisionObject& other, ShapePairs& out) {
    if (const auto [a, b] = CapsuleBox(query, other); a >= 0) {
      const auto* capsule = static_cast<const btCapsuleShape*>(query.getCollisionShape());
      const auto* box = static_cast<const btBoxShape*>(other.getCollisionShape());
      if (PairCounts(a, b) && CapsuleBoxCollision::Touches(*capsule, query.getWorldTransform(),
                                                           *box, other.getWorldTransform())) {
        out.push_back({std::min(a, b), std::max(a, b)});
      }
      return;
    }
    if (ApartStandalone(query, other)) return;
    PairContacts contacts(*this, out);
    world->contactPairTest(const_cast<btCollisionObject*>(&query),
                           const_cast<btCollisionObject*>(&other), contacts);
  }

  // One side of a sensor pair: when `query` searches and its bounds meet the other's box, its
  // answer, kept from an earlier search while neither object changed since.
  void AnswerFrom(btBroadphasePair& pair, int side, uint64_t now, ShapePairs& out) {
    const auto& query = *static_cast<const btCollisionObject*>(
        (side == 0 ? pair.m_pProxy0 : pair.m_pProxy1)->m_clientObject);
    const auto& other = *static_cast<const btCollisionObject*>(
        (side == 0 ? pair.m_pProxy1 : pair.m_pProxy0)->m_clientObject);
    int bodyId = -1;
    bool triggersOnly = false;
    const QueryBounds* bounds = QueryOf(query, bodyId, triggersOnly);
    if (!bounds || bounds->walksTree || !Looks(other, bodyId, triggersOnly)) return;
    const auto* otherProxy = static_cast<const btDbvtProxy*>(other.getBroadphaseHandle());
    if (!Intersect(bounds->volume, otherProxy->leaf->volume)) return;
    KeptAnswer& kept = AnswersOf(pair).from[side];
    if (kept.testedAt == 0 || ChangedAt(query) >= kept.testedAt ||
        ChangedAt(other) >= kept.testedAt) {
      kept.pairs.clear();
      Answer(query, other, kept.pairs);
      kept.testedAt = now;
    }
    out.insert(out.end(), kept.pairs.begin(), kept.pairs.end());
  }

  // Every sensor pair whose boxes still meet, from both sides; the others are dropped.
  void AnswerSensorPairs(uint64_t now, ShapePairs& out) {
    btBroadphasePairArray& pairs = sensorPairs->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
      btBroadphasePair& pair = pairs[i];
      const auto* p0 = static_cast<const btDbvtProxy*>(pair.m_pProxy0);
      const auto* p1 = static_cast<const btDbvtProxy*>(pair.m_pProxy1);
      if (!Intersect(p0->leaf->volume, p1->leaf->volume)) {
        DropSensorPair(i);
        continue;
      }
      AnswerFrom(pair, 0, now, out);
      AnswerFrom(pair, 1, now, out);
      ++i;
    }
  }

  // The search from an object whose bounds left its broadphase box: every object of the tree
  // within the bounds, answered afresh.
  struct TreeWalk : btBroadphaseAabbCallback {
    Impl& impl;
    const btCollisionObject& query;
    int bodyId;
    bool triggersOnly;
    ShapePairs& out;

    TreeWalk(Impl& i, const btCollisionObject& q, int body, bool onlyTriggers, ShapePairs& into)
        : impl(i), query(q), bodyId(body), triggersOnly(onlyTriggers), out(into) {}

    bool process(const btBroadphaseProxy* proxy) override {
      const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (&o != &query && impl.Looks(o, bodyId, triggersOnly)) impl.Answer(query, o, out);
      return true;
    }
  };

  void WalkTree(const btCollisionObject& query, const QueryBounds& bounds, int bodyId,
                bool triggersOnly, ShapePairs& out) {
    if (!bounds.walksTree) return;
    TreeWalk walk(*this, query, bodyId, triggersOnly, out);
    broadphase->aabbTest(bounds.volume.Mins(), bounds.volume.Maxs(), walk);
  }
};

// ---------------------------------------------------------------- BulletWorld

BulletWorld::BulletWorld() : impl_(std::make_unique<Impl>()) {}
BulletWorld::~BulletWorld() = default;

void BulletWorld::SetGravity(Vec3 gravity) {
  impl_->gravity = gravity;
  impl_->world->setGravity(ToBt(gravity));
  for (auto& b : impl_->bodies) {
    if (b.used) impl_->ApplyBodyParams(b);
  }
}

Vec3 BulletWorld::gravity() const {
  return impl_->gravity;
}

int BulletWorld::AddBody(const BodyParams& params, const Pose& pose) {
  int id;
  if (!impl_->freeBodies.empty()) {
    id = impl_->freeBodies.back();
    impl_->freeBodies.pop_back();
  } else {
    id = static_cast<int>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  BodyRecord& b = impl_->bodies[static_cast<size_t>(id)];
  b = BodyRecord{};
  b.used = true;
  b.params = params;
  btRigidBody::btRigidBodyConstructionInfo info(std::max(params.mass, 1e-6f), nullptr,
                                                b.empty.get());
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setWorldTransform(ToBt(pose));
  b.body->setInterpolationWorldTransform(ToBt(pose));
  b.body->setUserIndex(kBodyTag);
  b.body->setUserIndex2(id);
  impl_->ApplyBodyParams(b);
  impl_->AddBodyToWorld(b);
  return id;
}

void BulletWorld::RemoveBody(int id) {
  BodyRecord& b = impl_->body(id);
  const Pose pose = impl_->BodyPose(id);
  std::vector<int> owned = b.solids;
  owned.insert(owned.end(), b.triggers.begin(), b.triggers.end());
  std::set<int> touched;
  for (int sid : owned)
    impl_->Unlink(sid, touched);
  impl_->RemoveBodyFromWorld(b);
  // The shapes stay where they were, now as static shapes.
  for (int sid : owned) {
    ShapeRecord& s = impl_->shape(sid);
    s.params.pose = Compose(pose, s.params.pose);
    s.params.body = -1;
  }
  b = BodyRecord{};
  impl_->freeBodies.push_back(id);
  std::set<int> none;
  for (int sid : owned)
    impl_->Link(sid, none);
}

void BulletWorld::SetBodyParams(int id, const BodyParams& params) {
  BodyRecord& b = impl_->body(id);
  if (b.params == params) return;
  const bool regroup = b.params.kinematic != params.kinematic;
  b.params = params;
  if (regroup) impl_->RemoveBodyFromWorld(b);
  impl_->ApplyBodyParams(b);
  if (regroup) impl_->AddBodyToWorld(b);
}

const BulletWorld::BodyParams& BulletWorld::bodyParams(int id) const {
  return impl_->body(id).params;
}

BulletWorld::Pose BulletWorld::BodyPose(int id) const {
  return impl_->BodyPose(id);
}

void BulletWorld::SetBodyPose(int id, const Pose& pose) {
  BodyRecord& b = impl_->body(id);
  b.body->setWorldTransform(ToBt(pose));
  if (!b.params.kinematic) {
    b.body->setInterpolationWorldTransform(ToBt(pose));
    b.body->activate(true);
  }
  if (b.inWorld) impl_->world->updateSingleAabb(b.body.get());
  b.changedAt = ++impl_->changeClock;
  impl_->PlaceSensors(id);
}

Vec3 BulletWorld::LinearVelocity(int id) const {
  BodyRecord& b = impl_->body(id);
  Impl::RefreshVelocity(b);
  return FromBt(b.body->getLinearVelocity());
}

void BulletWorld::SetLinearVelocity(int id, Vec3 velocity) {
  BodyRecord& b = impl_->body(id);
  if (b.params.kinematic) return;
  b.body->setLinearVelocity(ToBt(velocity * b.params.linearFactor));
  if (glm::dot(velocity, velocity) > 0) b.body->activate(true);
}

Vec3 BulletWorld::AngularVelocity(int id) const {
  BodyRecord& b = impl_->body(id);
  Impl::RefreshVelocity(b);
  return FromBt(b.body->getAngularVelocity());
}

void BulletWorld::SetAngularVelocity(int id, Vec3 velocity) {
  BodyRecord& b = impl_->body(id);
  if (b.params.kinematic) return;
  b.body->setAngularVelocity(ToBt(velocity * b.params.angularFactor));
  if (glm::dot(velocity, velocity) > 0) b.body->activate(true);
}

void BulletWorld::AddForce(int id, Vec3 force) {
  BodyRecord& b = impl_->body(id);
  if (b.params.kinematic) return;
  b.body->applyCentralForce(ToBt(force));
  b.body->activate(true);
}

void BulletWorld::AddImpulse(int id, Vec3 impulse) {
  BodyRecord& b = impl_->body(id);
  if (b.params.kinematic) return;
  b.body->applyCentralImpulse(ToBt(impulse));
  b.body->activate(true);
}

void BulletWorld::AddTorque(int id, Vec3 torque) {
  BodyRecord& b = impl_->body(id);
  if (b.params.kinematic) return;
  b.body->applyTorque(ToBt(torque));
  b.body->activate(true);
}

void BulletWorld::AddTorqueImpulse(int id, Vec3 impulse) {
  BodyRecord& b = impl_->body(id);
  if (b.params.kinematic) return;
  b.body->applyTorqueImpulse(ToBt(impulse));
  b.body->activate(true);
}

void BulletWorld::Sleep(int id) {
  BodyRecord& b = impl_->body(id);
  if (b.params.kinematic) return;
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->forceActivationState(ISLAND_SLEEPING);
}

void BulletWorld::WakeUp(int id) {
  impl_->body(id).body->activate(true);
}

bool BulletWorld::IsSleeping(int id) const {
  return impl_->body(id).body->getActivationState() == ISLAND_SLEEPING;
}

int BulletWorld::AddShape(const ShapeParams& params) {
  int id;
  if (!impl_->freeShapes.empty()) {
    id = impl_->freeShapes.back();
    impl_->freeShapes.pop_back();
  } else {
    id = static_cast<int>(impl_->shapes.size());
    impl_->shapes.emplace_back();
  }
  ShapeRecord& s = impl_->shapes[static_cast<size_t>(id)];
  s = ShapeRecord{};
  s.used = true;
  s.params = params;
  s.shape = MakeShape(params.shape);
  std::set<int> touched;
  impl_->Link(id, touched);
  for (int b : touched)
    impl_->RebuildBody(b);
  return id;
}

void BulletWorld::UpdateShape(int id, const ShapeParams& params) {
  ShapeRecord& s = impl_->shape(id);
  if (s.params == params) return;
  ShapeParams moved = s.params;
  moved.pose = params.pose;
  if (moved == params) {
    // Only the pose changed.
    s.params.pose = params.pose;
    if (s.object) {
      impl_->PlaceStandalone(id);
    } else {
      BodyRecord& b = impl_->body(s.params.body);
      const int child = impl_->ChildIndex(b, id);
      if (b.compound && child >= 0 && !impl_->UsesShapeDirectly(b)) {
        b.compound->updateChildTransform(child, ToBt(params.pose), true);
        impl_->world->updateSingleAabb(b.body.get());
        b.changedAt = ++impl_->changeClock;
      } else {
        impl_->RebuildBody(s.params.body);  // it leaves or joins the body's origin
      }
    }
    return;
  }
  std::set<int> touched;
  impl_->Unlink(id, touched);
  std::unique_ptr<btCollisionShape> old;
  if (!(s.params.shape == params.shape)) {
    old = std::move(s.shape);
    s.shape = MakeShape(params.shape);
  }
  s.params = params;
  impl_->Link(id, touched);
  for (int b : touched)
    impl_->RebuildBody(b);
  // `old` is released here, after every compound that held it was rebuilt.
}

void BulletWorld::RemoveShape(int id) {
  std::set<int> touched;
  impl_->Unlink(id, touched);
  ShapeRecord& s = impl_->shape(id);
  std::unique_ptr<btCollisionShape> old = std::move(s.shape);
  s.params.body = -1;
  s.used = false;
  for (int b : touched)
    impl_->RebuildBody(b);
  s = ShapeRecord{};
  impl_->freeShapes.push_back(id);
}

const BulletWorld::ShapeParams& BulletWorld::shapeParams(int id) const {
  return impl_->shape(id).params;
}

BulletWorld::Pose BulletWorld::ShapeWorldPose(int id) const {
  return impl_->ShapeWorldPose(id);
}

void BulletWorld::Step(float dt) {
  if (!(dt > 0)) return;
  for (auto& b : impl_->bodies) {
    if (!b.used) continue;
    b.movedInStep = b.inWorld && !b.params.kinematic && b.body->isActive();
    if (b.dampedFor == dt) continue;
    b.body->setDamping(DampingFor(b.params.drag, dt), DampingFor(b.params.angularDrag, dt));
    b.dampedFor = dt;
  }
  impl_->world->stepSimulation(dt, 0);
  // Only dynamic bodies move in a step (one that woke in it is active now, one that fell asleep
  // in it was active before): their bounds and sensors follow them, for the trigger search.
  // Kinematic bodies and their sensors were placed when they were moved.
  for (size_t i = 0; i < impl_->bodies.size(); ++i) {
    BodyRecord& b = impl_->bodies[i];
    if (!b.used) continue;
    if (!b.inWorld) {
      b.poseBeforeStep = b.body->getInterpolationWorldTransform();
      b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
      b.stepDt = dt;
      b.velocityStale = true;
      continue;
    }
    if (b.params.kinematic || !(b.movedInStep || b.body->isActive())) continue;
    impl_->world->updateSingleAabb(b.body.get());
    b.changedAt = ++impl_->changeClock;
    impl_->PlaceSensors(static_cast<int>(i));
  }
}

void BulletWorld::FindTriggerOverlaps(std::vector<std::pair<int, int>>& out) {
  out.clear();
  Impl& impl = *impl_;
  impl.BoundQueries();
  impl.AnswerSensorPairs(++impl.changeClock, out);
  for (size_t i = 0; i < impl.bodies.size(); ++i) {
    BodyRecord& b = impl.bodies[i];
    if (!b.used) continue;
    const int bodyId = static_cast<int>(i);
    if (!b.solids.empty()) impl.WalkTree(*b.body, b.query, bodyId, true, out);
    for (int sid : b.triggers) {
      ShapeRecord& sensor = impl.shape(sid);
      impl.WalkTree(*sensor.object, sensor.query, bodyId, false, out);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

template <class Report>
void BulletWorld::Impl::Cast(Vec3 origin, Vec3 dir, float radius, float maxDistance,
                             const Filter& filter, Report&& report) {
  const float dirLength = glm::length(dir);
  if (!(dirLength > 1e-12f) || !(maxDistance > 0) || !(radius >= 0) ||
      !std::isfinite(origin.x + origin.y + origin.z)) {
    return;
  }
  dir /= dirLength;
  // The broadphase needs an end point: the cast's own length, or where it leaves the bounds
  // of every object, whichever comes first (an unlimited cast always ends there).
  btVector3 lo, hi;
  broadphase->getBroadphaseAabb(lo, hi);
  const float length =
      std::min(maxDistance, ReachInBox(origin, dir, radius, FromBt(lo), FromBt(hi)));
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  castObjects.clear();
  CandidateCallback candidates(from, to, castObjects);
  broadphase->rayTest(from, to, candidates, btVector3(-radius, -radius, -radius),
                      btVector3(radius, radius, radius));
  castIds.clear();
  for (const btCollisionObject* o : castObjects) {
    if (o->getUserIndex() == kShapeTag) {
      castIds.push_back(o->getUserIndex2());
    } else if (o->getUserIndex() == kBodyTag) {
      const BodyRecord& b = body(o->getUserIndex2());
      castIds.insert(castIds.end(), b.solids.begin(), b.solids.end());
    }
  }
  std::sort(castIds.begin(), castIds.end());
  castIds.erase(std::unique(castIds.begin(), castIds.end()), castIds.end());
  for (int sid : castIds) {
    if (!filter(sid)) continue;
    const ShapeRecord& s = shape(sid);
    const Pose pose = ShapeWorldPose(sid);
    const Quat inv = glm::inverse(pose.rotation);
    float t;
    Vec3 n;
    if (!s.params.shape.Cast(inv * (origin - pose.position), inv * dir, radius, maxDistance, t,
                             n)) {
      continue;
    }
    const Vec3 normal = math::Normalized(pose.rotation * n);
    report(Hit{sid, t, origin + dir * t - normal * radius, normal});
  }
}

void BulletWorld::CastAll(Vec3 origin, Vec3 dir, float radius, float maxDistance,
                          const Filter& filter, std::vector<Hit>& out) const {
  out.clear();
  impl_->Cast(origin, dir, radius, maxDistance, filter, [&out](const Hit& h) { out.push_back(h); });
  std::sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.shape < b.shape;
  });
}

bool BulletWorld::CastFirst(Vec3 origin, Vec3 dir, float radius, float maxDistance,
                            const Filter& filter, Hit& out) const {
  // Shapes come in id order, so a later hit at the same distance is not the first.
  bool found = false;
  impl_->Cast(origin, dir, radius, maxDistance, filter, [&](const Hit& h) {
    if (found && !(h.distance < out.distance)) return;
    out = h;
    found = true;
  });
  return found;
}

size_t BulletWorld::bodyCount() const {
  return static_cast<size_t>(
      std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](auto& b) { return b.used; }));
}

size_t BulletWorld::shapeCount() const {
  return static_cast<size_t>(
      std::count_if(impl_->shapes.begin(), impl_->shapes.end(), [](auto& s) { return s.used; }));
}

}  // namespace sn
