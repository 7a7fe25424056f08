#include "BulletTwin.h"

#include <algorithm>
#include <map>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

constexpr int kTriggerGroup = 1 << 6;

btVector3 ToBt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

std::unique_ptr<btCollisionShape> MakeShape(const CollisionShape& s) {
  switch (s.kind) {
    case ShapeKind::Box:
      return std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, Vec3(1e-4f))));
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Capsule:
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
      return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
  }
  return std::make_unique<btSphereShape>(1e-4f);
}

struct Sensor {
  std::unique_ptr<btCollisionObject> object;
  btTransform local;  // relative to its body
};

struct Body {
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Sensor> sensors;
  btVector3 linearFactor{1, 1, 1};
  btTransform pose;  // read back after each step
};

// Collects the objects a contact test touches.
struct Touches : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  const Body& owner;
  bool triggersOnly;
  std::vector<std::pair<const void*, const void*>>& out;

  Touches(const btCollisionObject* s, const Body& o, bool only,
          std::vector<std::pair<const void*, const void*>>& found)
      : self(s), owner(o), triggersOnly(only), out(found) {}

  bool Owned(const btCollisionObject* o) const {
    if (o == owner.body.get()) return true;
    return std::any_of(owner.sensors.begin(), owner.sensors.end(),
                       [o](const Sensor& s) { return s.object.get() == o; });
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (Owned(o)) return false;
    return !triggersOnly || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const void* x = a->getCollisionObject();
    const void* y = b->getCollisionObject();
    out.emplace_back(std::min(x, y), std::max(x, y));
    return 0;
  }
};

}  // namespace

struct BulletTwin::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::string> staticNames;
  std::vector<Body> bodies;

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& o : statics)
      world.removeCollisionObject(o.get());
    for (auto& b : bodies) {
      for (auto& s : b.sensors)
        world.removeCollisionObject(s.object.get());
      world.removeRigidBody(b.body.get());
    }
  }

  btCollisionShape* Shape(const Collider& c) {
    shapes.push_back(MakeShape(c.shape()));
    return shapes.back().get();
  }

  void AddStatic(const Collider& c) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(Shape(c));
    o->setWorldTransform(btTransform(ToBt(c.worldRotation()), ToBt(c.worldCenter())));
    int flags = o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) {
      o->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(o.get(), kTriggerGroup, 0);
    } else {
      o->setCollisionFlags(flags);
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    o->forceActivationState(ISLAND_SLEEPING);
    statics.push_back(std::move(o));
    staticNames.push_back(c.gameObject().name());
  }

  void AddBody(const Rigidbody& rb, const std::vector<const Collider*>& colliders) {
    Body b;
    const Transform& t = rb.transform();
    const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    const btTransform inverse = pose.inverse();
    b.compound = std::make_unique<btCompoundShape>();
    for (const Collider* c : colliders) {
      const btTransform at(ToBt(c->worldRotation()), ToBt(c->worldCenter()));
      if (!c->isTrigger) {
        b.compound->addChildShape(inverse * at, Shape(*c));
        continue;
      }
      Sensor s{std::make_unique<btCollisionObject>(), inverse * at};
      s.object->setCollisionShape(Shape(*c));
      s.object->setWorldTransform(at);
      s.object->setCollisionFlags(s.object->getCollisionFlags() |
                                  btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(s.object.get(), kTriggerGroup, 0);
      b.sensors.push_back(std::move(s));
    }
    btVector3 inertia(0, 0, 0);
    const float mass = std::max(rb.mass, 1e-6f);
    b.compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
    info.m_startWorldTransform = pose;
    b.body = std::make_unique<btRigidBody>(info);
    const auto frozen = [&rb](RigidbodyConstraints c) {
      return HasConstraint(rb.constraints, c) ? 0.0f : 1.0f;
    };
    b.linearFactor = btVector3(frozen(RigidbodyConstraints::FreezePositionX),
                               frozen(RigidbodyConstraints::FreezePositionY),
                               frozen(RigidbodyConstraints::FreezePositionZ));
    b.body->setLinearFactor(b.linearFactor);
    b.body->setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX),
                                       frozen(RigidbodyConstraints::FreezeRotationY),
                                       frozen(RigidbodyConstraints::FreezeRotationZ)));
    if (!rb.useGravity) b.body->setGravity(btVector3(0, 0, 0));
    b.body->setFlags(b.body->getFlags() | (rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
    b.body->setSleepingThresholds(0.1f, 0.1f);
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
    b.pose = pose;
    bodies.push_back(std::move(b));
  }
};

BulletTwin::BulletTwin(const Engine& engine) : impl_(std::make_unique<Impl>()) {
  std::map<const Rigidbody*, std::vector<const Collider*>> onBody;
  std::vector<const Rigidbody*> order;
  for (const Collider* c : engine.FindObjectsOfType<Collider>()) {
    const Rigidbody* rb = c->attachedRigidbody();
    if (!rb) {
      impl_->AddStatic(*c);
      continue;
    }
    if (!onBody.count(rb)) order.push_back(rb);
    onBody[rb].push_back(c);
  }
  for (const Rigidbody* rb : order)
    impl_->AddBody(*rb, onBody[rb]);
}

BulletTwin::~BulletTwin() = default;

std::vector<int> BulletTwin::StaticsNamed(const char* name) const {
  std::vector<int> found;
  for (size_t i = 0; i < impl_->staticNames.size(); ++i) {
    if (impl_->staticNames[i] == name) found.push_back(static_cast<int>(i));
  }
  return found;
}

void BulletTwin::MoveStatic(int object, Vec3 position) {
  btCollisionObject& o = *impl_->statics[static_cast<size_t>(object)];
  o.getWorldTransform().setOrigin(ToBt(position));
  impl_->world.updateSingleAabb(&o);
}

void BulletTwin::SetBodyVelocity(size_t body, Vec3 velocity) {
  Body& b = impl_->bodies[body];
  b.body->setLinearVelocity(ToBt(velocity) * b.linearFactor);
  b.body->activate(true);
}

void BulletTwin::Step(float dt) {
  Impl& impl = *impl_;
  impl.world.stepSimulation(dt, 0);
  impl.world.updateAabbs();
  overlaps_.clear();
  for (Body& b : impl.bodies) {
    b.pose = b.body->getWorldTransform();
    for (Sensor& s : b.sensors) {
      s.object->setWorldTransform(b.pose * s.local);
      impl.world.updateSingleAabb(s.object.get());
    }
  }
  for (Body& b : impl.bodies) {
    Touches solid(b.body.get(), b, true, overlaps_);
    impl.world.contactTest(b.body.get(), solid);
    for (Sensor& s : b.sensors) {
      Touches sensor(s.object.get(), b, false, overlaps_);
      impl.world.contactTest(s.object.get(), sensor);
    }
  }
  std::sort(overlaps_.begin(), overlaps_.end());
  overlaps_.erase(std::unique(overlaps_.begin(), overlaps_.end()), overlaps_.end());
}

size_t BulletTwin::objectCount() const {
  return static_cast<size_t>(impl_->world.getNumCollisionObjects());
}

size_t BulletTwin::bodyCount() const {
  return impl_->bodies.size();
}

}  // namespace sn
