/*
 * Rebuilds the engine's colliders and rigid bodies in a separate Bullet world and lists the
 * trigger pairs that touch after each step. Construction splits the colliders into those without a
 * body and those grouped under one; Move shifts kinematic bodies and static objects by hand, and
 * Step runs the dynamics, carries sensors along with their bodies, then searches for overlaps. The
 * search either runs contact tests against the world or walks the pairs that ghost objects collect
 * in the broadphase. Both rely on the same marks: a leaf shape's user pointer is its collider, and
 * an object's user index is its body.
 */
#include "BulletTwin.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/CapsuleBoxCollision.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

// The groups here start at bit 6 because Bullet's own filter groups take bits 0 to 5.
constexpr int kTriggerGroup = 1 << 6;
// Ghost objects: a body's sensors, and a body's solids looking for the scene's triggers.
constexpr int kSensorGroup = 1 << 7;
constexpr int kSolidQueryGroup = 1 << 8;
constexpr int kNoOwner = -1;
// Keeps flat or zero-sized shapes from reaching Bullet with no extent at all.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kClearGap = 1e-3f;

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
      // Bullet takes the margin out of the box's half extents, so the margin must stay below the
      // thinnest one: a half extent of 0.02 gets a margin of 0.01 instead of 0.04.
      box->setMargin(std::min(kDefaultMargin, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
    case ShapeKind::Capsule: {
      const float r = std::max(s.radius, kMinExtent);
      // Bullet's capsule height runs between the centres of the two caps, without the caps
      // themselves. With no length left the shape is a plain sphere.
      const float h = 2 * s.halfSegment;
      if (h <= 0) return std::make_unique<btSphereShape>(r);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

// The pose is that of the collider's centre, not of its object's origin, so shapes need no offset
// of their own.
btTransform WorldPose(const Collider& c) {
  return btTransform(ToBt(c.worldRotation()), ToBt(c.worldCenter()));
}

btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

bool IsTrigger(const btCollisionObject& o) {
  return (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool IsGhost(const btCollisionObject& o) {
  return o.getInternalType() == btCollisionObject::CO_GHOST_OBJECT;
}

// The dynamics step's narrowphase, without the ghosts' pairs: those run after the step.
void SkipGhostPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                    const btDispatcherInfo& info) {
  if (IsGhost(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)) ||
      IsGhost(*static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject))) {
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// An object placed relative to the pose of what carries it.
struct Part {
  // Not owned here: the object belongs to Impl::objects, which keeps it until the world is torn
  // down.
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
  // GhostPairs: the body's solid shapes at its pose, paired with the scene's triggers.
  std::unique_ptr<btPairCachingGhostObject> solidQuery;
  std::vector<Part> parts;  // placed at pose * local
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

  // Replaces Bullet's group and mask check. Scene triggers and sensors are registered with an
  // empty mask in the contact-test search, and would not be found if the filter were consulted.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o->getUserIndex() != owner && (!triggersOnly || IsTrigger(*o));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // A contact can be reported while the shapes are still apart; a distance of exactly 0 counts
    // as touching.
    if (cp.getDistance() > 0) return 0;
    const auto* x = static_cast<const Collider*>(a->getCollisionShape()->getUserPointer());
    const auto* y = static_cast<const Collider*>(b->getCollisionShape()->getUserPointer());
    // The lower address goes first, so a pair found from either side is stored the same way and
    // Step can drop the repeat.
    out.emplace_back(std::min(x, y), std::max(x, y));
    return 0;
  }
};

// Takes the trigger pairs from the contacts a collision algorithm reports, at the distance it
// works out. The contact manifold is left empty: refreshing its points recomputes their distance
// from world positions, which at the School's coordinates rounds a gap of a few micrometres to 0.
struct Touching : btManifoldResult {
  std::vector<BulletTwin::Pair>& out;

  Touching(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
           std::vector<BulletTwin::Pair>& found)
      : btManifoldResult(a, b), out(found) {}

  // The wrappers are the leaf shapes' (a compound's child while its pair is processed).
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (depth > 0) return;
    const auto* x =
        static_cast<const Collider*>(m_body0Wrap->getCollisionShape()->getUserPointer());
    const auto* y =
        static_cast<const Collider*>(m_body1Wrap->getCollisionShape()->getUserPointer());
    out.emplace_back(std::min(x, y), std::max(x, y));
  }
};

}  // namespace

// Declaration order matters: the world comes after the parts it is built from, and the shapes come
// before the objects that use them, so destruction in reverse order frees each user before what it
// uses.
struct BulletTwin::Impl {
  OverlapSearch search;
  CapsuleBoxCollision capsuleBox;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btGhostPairCallback ghostPairCallback;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;  // statics and sensors
  // Runs parallel to objects, index for index; MoverOf relies on that to find an object's
  // collider.
  std::vector<const Collider*> objectColliders;             // the collider of each object
  std::vector<std::unique_ptr<Group>> bodies;               // indexed by owner
  std::vector<Group*> dynamicBodies;
  std::map<const GameObject*, Group*> kinematicOn;
  std::vector<std::unique_ptr<Group>> staticMovers;
  std::vector<Group*> movers;  // kinematic bodies and static movers
  int ghostCount = 0;          // GhostPairs: each ghost's user index 2 is its place in making order
  size_t queries = 0;
  size_t candidatePairs = 0;

  explicit Impl(OverlapSearch s) : search(s) {
    capsuleBox.Install(dispatcher);
    if (search == OverlapSearch::GhostPairs) {
      // Without this callback Bullet does not fill the ghosts' own pair lists, and the search
      // would find nothing.
      broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairCallback);
      dispatcher.setNearCallback(SkipGhostPairs);
    }
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static objects are moved by hand, their bounds updated then.
    world.setForceUpdateAllAabbs(false);
  }

  // Objects and bodies are destroyed before the world, as they are declared after it, so they must
  // leave it first; its own destructor would otherwise visit freed objects.
  ~Impl() {
    for (auto& o : objects)
      world.removeCollisionObject(o.get());
    for (auto& g : bodies) {
      if (g->body) world.removeRigidBody(g->body.get());
      if (g->solidQuery) world.removeCollisionObject(g->solidQuery.get());
    }
  }

  bool ghostPairs() const { return search == OverlapSearch::GhostPairs; }

  // The shape is owned here until teardown, and the collider is kept by address only. The const is
  // cast away because Bullet stores a plain pointer; the callbacks read it back as const.
  btCollisionShape* Shape(const Collider& c) {
    shapes.push_back(MakeShape(c.shape()));
    shapes.back()->setUserPointer(const_cast<Collider*>(&c));
    return shapes.back().get();
  }

  btCollisionObject& AddObject(const Collider& c, int owner) {
    // A trigger on a body is a sensor that looks for others; a trigger without a body is a scene
    // trigger that waits to be found.
    const bool sensor = c.isTrigger() && owner != kNoOwner;
    std::unique_ptr<btCollisionObject> o;
    if (sensor && ghostPairs()) {
      auto ghost = std::make_unique<btPairCachingGhostObject>();
      // Numbers the ghosts in making order, so that when two of them share a pair exactly one
      // reports it.
      ghost->setUserIndex2(ghostCount++);
      o = std::move(ghost);
    } else {
      o = std::make_unique<btCollisionObject>();
    }
    o->setCollisionShape(Shape(c));
    o->setWorldTransform(WorldPose(c));
    o->setUserIndex(owner);
    o->setFriction(std::max(0.0f, c.friction()));
    o->setRestitution(math::Clamp01(c.bounciness()));
    const int flags = o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (sensor && ghostPairs()) {
      o->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // Sensors leave out the solid queries because they already meet the bodies those copy; the
      // same overlap would turn up twice.
      world.addCollisionObject(o.get(), kSensorGroup,
                               btBroadphaseProxy::AllFilter ^ kSolidQueryGroup);
    } else if (c.isTrigger()) {
      o->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // With ghosts, scene triggers pair with just the ghosts. With contact tests the mask is 0,
      // so the dynamics step makes no pairs for them.
      world.addCollisionObject(o.get(), kTriggerGroup,
                               ghostPairs() ? kSensorGroup | kSolidQueryGroup : 0);
    } else {
      o->setCollisionFlags(flags);
      // Static solids do not pair with one another.
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    // Asleep, the object is left out of the step's bounds update, and Bullet skips its pairs with
    // sleeping bodies. Whoever moves it must therefore update its bounds, as Place does.
    o->forceActivationState(ISLAND_SLEEPING);
    objects.push_back(std::move(o));
    objectColliders.push_back(&c);
    return *objects.back();
  }

  void AddBody(const Rigidbody& rb, const std::vector<const Collider*>& colliders) {
    auto g = std::make_unique<Group>();
    // The owner number is the index this group will have in bodies, so the group has to be
    // appended before another body is added.
    g->owner = static_cast<int>(bodies.size());
    g->pose = PoseOf(rb.transform());
    g->dynamic = !rb.isKinematic;
    const btTransform inverse = g->pose.inverse();
    std::vector<std::pair<btTransform, const Collider*>> solids;
    for (const Collider* c : colliders) {
      // The collider's pose as seen from the body: with an unrotated body at (10, 0, 0) and a
      // collider centred at (10, 1, 0), local is (0, 1, 0).
      const btTransform local = inverse * WorldPose(*c);
      if (c->isTrigger()) {
        g->parts.push_back({&AddObject(*c, g->owner), local});
      } else {
        solids.emplace_back(local, c);
      }
    }
    g->hasSolids = !solids.empty();
    // A dynamic body gets a rigid body even without solids, since Step and SetBodyVelocity use it
    // unchecked. A kinematic one with sensors alone needs none.
    if (g->dynamic || g->hasSolids) MakeRigidBody(rb, *g, solids);
    if (g->hasSolids && ghostPairs()) MakeSolidQuery(*g);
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
      // A Bullet body has one material, so its colliders are merged to the lowest friction and the
      // highest bounciness: 0.6 and 0.2 give a friction of 0.2.
      friction = i == 0 ? c.friction() : std::min(friction, c.friction());
      restitution = i == 0 ? c.bounciness() : std::max(restitution, c.bounciness());
      smallest = i == 0 ? m : std::min(smallest, m);
    }
    // A single collider exactly at the body's pose needs no compound. This also lets its solid
    // query take the capsule-box and sphere-box shortcuts, which look at the object's own shape
    // type.
    if (solids.size() == 1 && solids[0].first == btTransform::getIdentity()) {
      shape = Shape(*solids[0].second);
    } else if (!solids.empty()) {
      g.compound = std::make_unique<btCompoundShape>();
      for (const auto& [local, c] : solids)
        g.compound->addChildShape(local, Shape(*c));
      shape = g.compound.get();
    } else {
      // Bullet needs some shape; the empty one lets a body without solids move without colliding.
      shapes.push_back(std::make_unique<btEmptyShape>());
      shape = shapes.back().get();
    }
    // Bullet takes a mass of 0 as immovable, so a dynamic body is held just above it and a
    // kinematic one gets exactly that.
    const float mass = g.dynamic ? std::max(rb.mass, 1e-6f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (g.dynamic && !solids.empty()) shape->calculateLocalInertia(mass, inertia);
    // An empty shape has no inertia to compute, so a small one is made from the mass: a mass of 2
    // gives 0.2 about each axis.
    if (g.dynamic && solids.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = g.pose;
    g.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *g.body;
    body.setUserIndex(g.owner);
    body.setFriction(std::max(0.0f, friction));
    body.setRestitution(math::Clamp01(restitution));
    // A factor of 0 stops motion along or about that axis, and 1 leaves it alone.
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
      // Bullet skips a pair when both sides are at rest; staying active keeps this body in contact
      // with bodies that have gone to sleep.
      body.forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(
          &body, btBroadphaseProxy::KinematicFilter,
          btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter |
                                          btBroadphaseProxy::KinematicFilter | kTriggerGroup));
      return;
    }
    body.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
    // A body that moves farther in a step than its thinnest half size is swept, so it does not
    // pass through thin walls. A half size of 0.5 is swept as a sphere of radius 0.45; with no
    // solids the threshold is 0, which turns sweeping off.
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.9f);
    // Set before the body is added, because adding it gives it the world's gravity unless this
    // flag is present.
    if (!rb.useGravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (solids.empty()) {
      // Group and mask 0 match nothing, so the empty body makes no pairs.
      world.addRigidBody(&body, 0, 0);
    } else {
      world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter ^ kTriggerGroup);
    }
    body.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
  }

  void MakeSolidQuery(Group& g) {
    g.solidQuery = std::make_unique<btPairCachingGhostObject>();
    btPairCachingGhostObject& ghost = *g.solidQuery;
    // Shares the body's shape, so the leaf shapes still lead to the same colliders. The rigid body
    // must therefore exist first.
    ghost.setCollisionShape(g.body->getCollisionShape());
    ghost.setWorldTransform(g.pose);
    ghost.setUserIndex(g.owner);
    ghost.setUserIndex2(ghostCount++);
    ghost.setCollisionFlags(ghost.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(&ghost, kSolidQueryGroup, kTriggerGroup);
    ghost.forceActivationState(ISLAND_SLEEPING);
  }

  // Bullet's damping that scales the velocity by 1 / (1 + drag * dt) over one fixed step.
  static float Damping(float drag) {
    const double dt = Time::kFixedDeltaTime;
    if (!(drag > 0)) return 0;
    // Bullet scales velocity by (1 - damping) to the power dt each step, so the wanted factor is
    // raised to 1/dt and taken from 1. For a drag of 1 and a step of 0.02 s: 1/1.02 to the 50th is
    // about 0.37, giving a damping of 0.63.
    return static_cast<float>(std::clamp(
        1.0 - std::pow(1.0 / (1.0 + static_cast<double>(drag) * dt), 1.0 / dt), 0.0, 1.0));
  }

  // Carries the sensors and the solid query to the group's current pose. The rigid body is not
  // touched: in Step it is the source of the pose, and Move sets it beforehand.
  void Place(Group& g) {
    if (g.solidQuery) {
      g.solidQuery->setWorldTransform(g.pose);
      world.updateSingleAabb(g.solidQuery.get());
    }
    for (Part& p : g.parts) {
      p.object->setWorldTransform(g.pose * p.local);
      world.updateSingleAabb(p.object);
    }
  }

  // A body's solids ask for triggers only, while its sensors ask for everything outside their own
  // body. Two sensors of different bodies therefore find each other twice, and Step removes the
  // repeat.
  void Test(btCollisionObject& o, int owner, bool triggersOnly, std::vector<Pair>& found) {
    Touches touches(owner, triggersOnly, found);
    world.contactTest(&o, touches);
    ++queries;
  }

  // The ghost's pairs, but not those with its owner's own shapes, nor those with a ghost made
  // before it (that one answers the pair), nor those whose bounds no longer overlap (the
  // broadphase drops such pairs a few at a time).
  void Collide(btPairCachingGhostObject& ghost, int owner, std::vector<Pair>& found) {
    btBroadphasePairArray& pairs = ghost.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      btBroadphasePair& pair = pairs[i];
      const btBroadphaseProxy& p0 = *pair.m_pProxy0;
      const btBroadphaseProxy& p1 = *pair.m_pProxy1;
      const auto& o0 = *static_cast<const btCollisionObject*>(p0.m_clientObject);
      const auto& o1 = *static_cast<const btCollisionObject*>(p1.m_clientObject);
      const btCollisionObject& other = &o0 == &ghost ? o1 : o0;
      if (other.getUserIndex() == owner) continue;
      // With ghosts 3 and 5 in one pair, 3 handles it and 5 passes over it.
      if (IsGhost(other) && other.getUserIndex2() < ghost.getUserIndex2()) continue;
      if (!TestAabbAgainstAabb2(p0.m_aabbMin, p0.m_aabbMax, p1.m_aabbMin, p1.m_aabbMax)) continue;
      Collide(pair, o0, o1, found);
    }
    ++queries;
  }

  // One pair's narrowphase: a capsule against a box by the capsule-box computation, a sphere
  // surely clear of a box not at all, the others by the collision algorithm the pair keeps.
  void Collide(btBroadphasePair& pair, const btCollisionObject& o0, const btCollisionObject& o1,
               std::vector<Pair>& found) {
    // Counted before the shape tests, so pairs dismissed as clear are included.
    ++candidatePairs;
    // Either object may be the capsule, so both orders are tried.
    if (TouchingCapsuleBox(o0, o1, found) || TouchingCapsuleBox(o1, o0, found)) return;
    if (SphereClearOfBox(o0, o1) || SphereClearOfBox(o1, o0)) return;
    const btCollisionObjectWrapper w0(nullptr, o0.getCollisionShape(), &o0, o0.getWorldTransform(),
                                      -1, -1);
    const btCollisionObjectWrapper w1(nullptr, o1.getCollisionShape(), &o1, o1.getWorldTransform(),
                                      -1, -1);
    // Made on first use and kept with the pair, so a pair that lasts over several steps does not
    // allocate again.
    if (!pair.m_algorithm) {
      pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    }
    Touching result(&w0, &w1, found);
    pair.m_algorithm->processCollision(&w0, &w1, world.getDispatchInfo(), &result);
  }

  // A capsule against a box is answered by the capsule-box computation alone, with no contact
  // points made. False when the pair is another.
  bool TouchingCapsuleBox(const btCollisionObject& capsule, const btCollisionObject& box,
                          std::vector<Pair>& found) {
    const btCollisionShape* c = capsule.getCollisionShape();
    const btCollisionShape* b = box.getCollisionShape();
    if (c->getShapeType() != CAPSULE_SHAPE_PROXYTYPE || b->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      return false;
    }
    if (CapsuleBoxCollision::Touches(static_cast<const btCapsuleShape&>(*c),
                                     capsule.getWorldTransform(),
                                     static_cast<const btBoxShape&>(*b), box.getWorldTransform())) {
      const auto* x = static_cast<const Collider*>(c->getUserPointer());
      const auto* y = static_cast<const Collider*>(b->getUserPointer());
      found.emplace_back(std::min(x, y), std::max(x, y));
    }
    // True without a touch as well: the pair has its answer, and the caller must not pass it on to
    // the general algorithm.
    return true;
  }

  // Whether a sphere is surely apart from a box: its centre farther from the box than its
  // radius by a gap far above the general convex method's error. Other pairs: false.
  static bool SphereClearOfBox(const btCollisionObject& sphere, const btCollisionObject& box) {
    if (sphere.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE ||
        box.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      return false;
    }
    const auto& s = static_cast<const btSphereShape&>(*sphere.getCollisionShape());
    const auto& b = static_cast<const btBoxShape&>(*box.getCollisionShape());
    const btVector3 centre =
        box.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    const btVector3 half = b.getHalfExtentsWithMargin();
    // Clamping the centre to the box, in the box's own space, gives the box's nearest point. For
    // half extents of 1, a centre at (3, 0, 0) and a radius of 0.5, that is (1, 0, 0): the
    // distance 2 exceeds 0.501, so the sphere is clear. A centre inside the box gives distance 0
    // and is not.
    btVector3 nearest = centre;
    nearest.setMax(-half);
    nearest.setMin(half);
    const btScalar reach = s.getRadius() + kClearGap;
    return (centre - nearest).length2() > reach * reach;
  }

  // Starts from the bodies alone, so a scene trigger against a static collider is not reported,
  // nor are two solids. Both counters start over with each search.
  void FindOverlaps(std::vector<Pair>& found) {
    queries = 0;
    candidatePairs = 0;
    for (auto& g : bodies) {
      if (ghostPairs()) {
        if (g->solidQuery) Collide(*g->solidQuery, g->owner, found);
        for (Part& p : g->parts)
          Collide(static_cast<btPairCachingGhostObject&>(*p.object), g->owner, found);
        continue;
      }
      // Without solids there is either no rigid body or one with an empty shape that carries no
      // collider.
      if (g->hasSolids) Test(*g->body, g->owner, true, found);
      for (Part& p : g->parts)
        Test(*p.object, g->owner, false, found);
    }
  }
};

BulletTwin::BulletTwin(const Engine& engine, OverlapSearch search)
    : impl_(std::make_unique<Impl>(search)) {
  std::map<const Rigidbody*, std::vector<const Collider*>> onBody;
  // Keeps the bodies in the order their first collider was met. Walking the map instead would
  // order them by address, and the indices taken by SetBodyVelocity would vary from run to run.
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

// Returns a number for Move: the object's kinematic body if it has one, otherwise a group made of
// its colliders without a body. Returns -1 when there is neither, as for an object whose colliders
// all belong to a dynamic body.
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
  // The plain pointer stays valid after the move below, which hands over ownership but leaves the
  // group where it is.
  impl.movers.push_back(g.get());
  impl.staticMovers.push_back(std::move(g));
  return static_cast<int>(impl.movers.size() - 1);
}

// Changes the position and keeps the rotation. The number must come from a successful MoverOf,
// since -1 would index far outside the list. The new place shows in the overlaps after the next
// Step.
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
  // Setting a velocity directly bypasses the frozen axes, so the factor is applied here: (1, 2, 3)
  // with Y frozen becomes (1, 0, 3).
  b.setLinearVelocity(ToBt(velocity) * b.getLinearFactor());
  // A sleeping body would otherwise keep still despite its new velocity.
  b.activate(true);
}

void BulletTwin::Step(float dt) {
  Impl& impl = *impl_;
  // With 0 substeps Bullet advances once by exactly dt instead of splitting time into fixed steps.
  impl.world.stepSimulation(dt, 0);
  for (Group* g : impl.dynamicBodies) {
    // A sleeping body has not moved, so its sensors and bounds still hold.
    if (!g->body->isActive()) continue;
    // Its bounds as of now, for the contact tests of the others below.
    impl.world.updateSingleAabb(g->body.get());
    g->pose = g->body->getWorldTransform();
    impl.Place(*g);
  }
  overlaps_.clear();
  impl.FindOverlaps(overlaps_);
  // Several contact points, or two sensors that find each other, list a pair more than once.
  // Sorting comes first because unique drops only neighbouring repeats.
  std::sort(overlaps_.begin(), overlaps_.end());
  overlaps_.erase(std::unique(overlaps_.begin(), overlaps_.end()), overlaps_.end());
}

// Searches started in the last Step: a body with solids and two sensors adds 3.
size_t BulletTwin::queryCount() const {
  return impl_->queries;
}

// Stays 0 with contact tests, as just the ghosts' pairs are counted.
size_t BulletTwin::candidatePairCount() const {
  return impl_->candidatePairs;
}

}  // namespace sn
