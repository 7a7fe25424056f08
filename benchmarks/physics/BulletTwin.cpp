#include "BulletTwin.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/CapsuleBoxCollision.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

constexpr int kTriggerGroup = 1 << 6;
constexpr int kNoOwner = -1;
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

btVector3 ToBt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}

std::unique_ptr<btCollisionShape> MakeShape(const CollisionShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      const Vec3 h = glm::max(s.halfExtents, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      box->setMargin(std::min(kDefaultMargin, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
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

btTransform WorldPose(const Collider& c) {
  return btTransform(ToBt(c.worldRotation()), ToBt(c.worldCenter()));
}

btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

bool IsTrigger(const btCollisionObject& o) {
  return (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// An object placed relative to the pose of what carries it.
struct Part {
  btCollisionObject* object;
  btTransform local;
};

// Objects that move together: a body's rigid body and sensors, or the static colliders of one
// object that the game moves by hand.
struct Group {
  int owner = kNoOwner;  // the objects' user index; kNoOwner for static colliders
  btTransform pose;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;  // a dynamic body, or a kinematic one with solid shapes
  std::vector<Part> parts;            // placed at pose * local
  bool dynamic = false;
  bool hasSolids = false;
};

// Collects the trigger pairs that one contact test finds. A pair's colliders are the user
// pointers of the two leaf shapes (a compound's child, or the object's own shape).
struct Touches : btCollisionWorld::ContactResultCallback {
  int owner;
  bool triggersOnly;
  std::vector<BulletTwin::Pair>& out;

  Touches(int o, bool only, std::vector<BulletTwin::Pair>& found)
      : owner(o), triggersOnly(only), out(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o->getUserIndex() != owner && (!triggersOnly || IsTrigger(*o));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const auto* x = static_cast<const Collider*>(a->getCollisionShape()->getUserPointer());
    const auto* y = static_cast<const Collider*>(b->getCollisionShape()->getUserPointer());
    out.emplace_back(std::min(x, y), std::max(x, y));
    return 0;
  }
};

}  // namespace

struct BulletTwin::Impl {
  CapsuleBoxCollision capsuleBox;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;  // statics and sensors
  std::vector<const Collider*> objectColliders;             // the collider of each object
  std::vector<std::unique_ptr<Group>> bodies;               // indexed by owner
  std::vector<Group*> dynamicBodies;
  std::map<const GameObject*, Group*> kinematicOn;
  std::vector<std::unique_ptr<Group>> staticMovers;
  std::vector<Group*> movers;  // kinematic bodies and static movers
  size_t contactTests = 0;

  Impl() {
    capsuleBox.Install(dispatcher);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static objects are moved by hand, their bounds updated then.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& o : objects)
      world.removeCollisionObject(o.get());
    for (auto& g : bodies) {
      if (g->body) world.removeRigidBody(g->body.get());
    }
  }

  btCollisionShape* Shape(const Collider& c) {
    shapes.push_back(MakeShape(c.shape()));
    shapes.back()->setUserPointer(const_cast<Collider*>(&c));
    return shapes.back().get();
  }

  btCollisionObject& AddObject(const Collider& c, int owner) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(Shape(c));
    o->setWorldTransform(WorldPose(c));
    o->setUserIndex(owner);
    o->setFriction(std::max(0.0f, c.friction()));
    o->setRestitution(math::Clamp01(c.bounciness()));
    const int flags = o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) {
      o->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(o.get(), kTriggerGroup, 0);
    } else {
      o->setCollisionFlags(flags);
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    o->forceActivationState(ISLAND_SLEEPING);
    objects.push_back(std::move(o));
    objectColliders.push_back(&c);
    return *objects.back();
  }

  void AddBody(const Rigidbody& rb, const std::vector<const Collider*>& colliders) {
    auto g = std::make_unique<Group>();
    g->owner = static_cast<int>(bodies.size());
    g->pose = PoseOf(rb.transform());
    g->dynamic = !rb.isKinematic;
    const btTransform inverse = g->pose.inverse();
    std::vector<std::pair<btTransform, const Collider*>> solids;
    for (const Collider* c : colliders) {
      const btTransform local = inverse * WorldPose(*c);
      if (c->isTrigger()) {
        g->parts.push_back({&AddObject(*c, g->owner), local});
      } else {
        solids.emplace_back(local, c);
      }
    }
    g->hasSolids = !solids.empty();
    if (g->dynamic || g->hasSolids) MakeRigidBody(rb, *g, solids);
    if (g->dynamic) dynamicBodies.push_back(g.get());
    if (!g->dynamic) kinematicOn[&rb.gameObject()] = g.get();
    bodies.push_back(std::move(g));
  }

  void MakeRigidBody(const Rigidbody& rb, Group& g,
                     const std::vector<std::pair<btTransform, const Collider*>>& solids) {
    btCollisionShape* shape = nullptr;
    float friction = 0.6f, restitution = 0, smallest = 0;
    for (size_t i = 0; i < solids.size(); ++i) {
      const Collider& c = *solids[i].second;
      const Vec3 h = c.shape().LocalHalfSize();
      const float m = std::min(h.x, std::min(h.y, h.z));
      friction = i == 0 ? c.friction() : std::min(friction, c.friction());
      restitution = i == 0 ? c.bounciness() : std::max(restitution, c.bounciness());
      smallest = i == 0 ? m : std::min(smallest, m);
    }
    if (solids.size() == 1 && solids[0].first == btTransform::getIdentity()) {
      shape = Shape(*solids[0].second);
    } else if (!solids.empty()) {
      g.compound = std::make_unique<btCompoundShape>();
      for (const auto& [local, c] : solids)
        g.compound->addChildShape(local, Shape(*c));
      shape = g.compound.get();
    } else {
      shapes.push_back(std::make_unique<btEmptyShape>());
      shape = shapes.back().get();
    }
    const float mass = g.dynamic ? std::max(rb.mass, 1e-6f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (g.dynamic && !solids.empty()) shape->calculateLocalInertia(mass, inertia);
    if (g.dynamic && solids.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = g.pose;
    g.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *g.body;
    body.setUserIndex(g.owner);
    body.setFriction(std::max(0.0f, friction));
    body.setRestitution(math::Clamp01(restitution));
    const auto free = [&rb](RigidbodyConstraints c) {
      return HasConstraint(rb.constraints, c) ? 0.0f : 1.0f;
    };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    body.setSleepingThresholds(0.1f, 0.1f);
    if (!g.dynamic) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(
          &body, btBroadphaseProxy::KinematicFilter,
          btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter |
                                          btBroadphaseProxy::KinematicFilter | kTriggerGroup));
      return;
    }
    body.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.9f);
    if (!rb.useGravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (solids.empty()) {
      world.addRigidBody(&body, 0, 0);
    } else {
      world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter ^ kTriggerGroup);
    }
    body.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
  }

  // Bullet's damping that scales the velocity by 1 / (1 + drag * dt) over one fixed step.
  static float Damping(float drag) {
    const double dt = Time::kFixedDeltaTime;
    if (!(drag > 0)) return 0;
    return static_cast<float>(std::clamp(
        1.0 - std::pow(1.0 / (1.0 + static_cast<double>(drag) * dt), 1.0 / dt), 0.0, 1.0));
  }

  void Place(Group& g) {
    for (Part& p : g.parts) {
      p.object->setWorldTransform(g.pose * p.local);
      world.updateSingleAabb(p.object);
    }
  }

  void Test(btCollisionObject& o, int owner, bool triggersOnly, std::vector<Pair>& found) {
    Touches touches(owner, triggersOnly, found);
    world.contactTest(&o, touches);
    ++contactTests;
  }
};

BulletTwin::BulletTwin(const Engine& engine) : impl_(std::make_unique<Impl>()) {
  std::map<const Rigidbody*, std::vector<const Collider*>> onBody;
  std::vector<const Rigidbody*> order;
  for (const Collider* c : engine.FindObjectsOfType<Collider>()) {
    const Rigidbody* rb = c->attachedRigidbody();
    if (!rb) {
      impl_->AddObject(*c, kNoOwner);
      continue;
    }
    if (!onBody.count(rb)) order.push_back(rb);
    onBody[rb].push_back(c);
  }
  for (const Rigidbody* rb : order)
    impl_->AddBody(*rb, onBody[rb]);
}

BulletTwin::~BulletTwin() = default;

int BulletTwin::MoverOf(const GameObject& object) {
  Impl& impl = *impl_;
  if (auto it = impl.kinematicOn.find(&object); it != impl.kinematicOn.end()) {
    impl.movers.push_back(it->second);
    return static_cast<int>(impl.movers.size() - 1);
  }
  auto g = std::make_unique<Group>();
  g->pose = PoseOf(object.transform());
  const btTransform inverse = g->pose.inverse();
  for (size_t i = 0; i < impl.objects.size(); ++i) {
    btCollisionObject& o = *impl.objects[i];
    if (o.getUserIndex() != kNoOwner || &impl.objectColliders[i]->gameObject() != &object) continue;
    g->parts.push_back({&o, inverse * o.getWorldTransform()});
  }
  if (g->parts.empty()) return -1;
  impl.movers.push_back(g.get());
  impl.staticMovers.push_back(std::move(g));
  return static_cast<int>(impl.movers.size() - 1);
}

void BulletTwin::Move(int mover, Vec3 position) {
  Group& g = *impl_->movers[static_cast<size_t>(mover)];
  g.pose.setOrigin(ToBt(position));
  if (g.body) {
    g.body->setWorldTransform(g.pose);
    impl_->world.updateSingleAabb(g.body.get());
  }
  impl_->Place(g);
}

size_t BulletTwin::dynamicBodyCount() const {
  return impl_->dynamicBodies.size();
}

void BulletTwin::SetBodyVelocity(size_t body, Vec3 velocity) {
  btRigidBody& b = *impl_->dynamicBodies[body]->body;
  b.setLinearVelocity(ToBt(velocity) * b.getLinearFactor());
  b.activate(true);
}

void BulletTwin::Step(float dt) {
  Impl& impl = *impl_;
  impl.world.stepSimulation(dt, 0);
  for (Group* g : impl.dynamicBodies) {
    if (!g->body->isActive()) continue;
    // Its bounds as of now, for the contact tests of the others below.
    impl.world.updateSingleAabb(g->body.get());
    g->pose = g->body->getWorldTransform();
    impl.Place(*g);
  }
  overlaps_.clear();
  impl.contactTests = 0;
  for (auto& g : impl.bodies) {
    if (g->hasSolids) impl.Test(*g->body, g->owner, true, overlaps_);
    for (Part& p : g->parts)
      impl.Test(*p.object, g->owner, false, overlaps_);
  }
  std::sort(overlaps_.begin(), overlaps_.end());
  overlaps_.erase(std::unique(overlaps_.begin(), overlaps_.end()), overlaps_.end());
}

size_t BulletTwin::contactTestCount() const {
  return impl_->contactTests;
}

}  // namespace sn
