#pragma once
// PhysicsWorld: the physics service. Map of this service:
// - owns the simulation (BulletWorld, on Bullet), the layer names and the world settings
//   (gravity, whether casts hit triggers), read from each scene's settings at load;
// - colliders (Collider and its subclasses) and bodies (Rigidbody) register with it while they
//   are enabled on active objects; it follows their transforms;
// - each physics step (PhysicsStep): transforms into the simulation, one Bullet step, dynamic
//   bodies' poses back into their transforms, then trigger overlaps are gathered;
// - DeliverPhysicsEvents hands the trigger exits, enters and stays of that step to the
//   components of both objects (order and rules in docs/physics.md);
// - answers ray and sphere casts (also through the Physics facade) with layer masks and the
//   trigger option.
// Backend: Bullet (BulletWorld.cpp is the only file that sees it). No null backend is needed: the
// simulation runs the same headless.

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/LayerNames.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Service.h"

namespace sn {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Scene;

class PhysicsWorld final : public Service {
 public:
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- Settings (reset at every scene load, then read from its "physics" and "layers")
  Vec3 gravity() const { return bullet_.gravity(); }
  void SetGravity(Vec3 g) { bullet_.SetGravity(g); }
  /// Whether casts with QueryTriggerInteraction::UseGlobal hit triggers (default true).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  /// When on, every cast first brings the transforms into the simulation (default off: casts
  /// see the transforms as of the start of the frame or the last physics step).
  bool autoSyncTransforms() const { return autoSyncTransforms_; }
  void SetAutoSyncTransforms(bool on) { autoSyncTransforms_ = on; }
  LayerNames& layers() { return layers_; }
  const LayerNames& layers() const { return layers_; }

  // ---- Casts. `direction` need not be normalised; a zero direction, a distance of 0 or less,
  // or a negative radius hits nothing. Colliders that the cast starts inside are not reported.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = math::kInfinity,
               LayerMask mask = LayerMask::DefaultRaycastLayers(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Raycast's answer, found sooner when the nearest hit is likely within `likelyReach` (a
  /// sight line ends at the one it looks for): the ray looks that far first and on to
  /// `maxDistance` only when it met nothing there, so the broadphase walks the short stretch.
  bool RaycastNearFirst(Vec3 origin, Vec3 direction, RaycastHit& hit, float likelyReach,
                        float maxDistance = math::kInfinity,
                        LayerMask mask = LayerMask::DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(
      Vec3 origin, Vec3 direction, float maxDistance = math::kInfinity,
      LayerMask mask = LayerMask::DefaultRaycastLayers(),
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                  float maxDistance = math::kInfinity,
                  LayerMask mask = LayerMask::DefaultRaycastLayers(),
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<RaycastHit> SphereCastAll(
      Vec3 origin, float radius, Vec3 direction, float maxDistance = math::kInfinity,
      LayerMask mask = LayerMask::DefaultRaycastLayers(),
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// Brings every registered collider and body up to its transform and fields now.
  void SyncTransforms();

  // ---- Counts, for tests and diagnostics
  size_t colliderCount() const { return colliders_.size(); }
  size_t bodyCount() const { return bodies_.size(); }
  /// Trigger pairs overlapping after the last step.
  size_t overlapCount() const { return pairs_.size(); }
  /// Those pairs' colliders, in report order.
  std::vector<std::pair<const Collider*, const Collider*>> overlappingPairs() const;

  // ---- Service hooks
  void BeginFrame() override;
  void PhysicsStep(float dt) override;
  void DeliverPhysicsEvents() override;
  void SceneLoaded(Scene& scene) override;
  void SceneUnloading(Scene& scene) override;

  // ---- Used by Collider and Rigidbody
  void Register(Collider& collider);
  /// `deliverExits`: the trigger pairs it was in get their exit now (false from destructors).
  void Unregister(Collider& collider, bool deliverExits);
  /// The collider's transform changed: it is synced at the next physics step.
  void MarkMoved(Collider& collider);
  /// A field of the collider changed: it is synced at the next frame start.
  void MarkFieldsChanged(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  /// Brings the body's mass, drag, gravity and constraints into the simulation now.
  void SyncBodyParams(Rigidbody& body);
  BulletWorld& bullet() { return bullet_; }

 private:
  enum class EventKind { Exit, Enter, Stay };
  using PairKey = std::pair<uint64_t, uint64_t>;  // the two colliders' serials, lower first
  struct Side {
    Ref<Collider> collider;
    Ref<GameObject> bodyObject;  // the rigidbody's object when it is not the collider's own
  };
  struct Pair {
    Side a, b;              // a has the lower serial
    bool enteredA = false;  // side a heard the enter (and so will hear the exit)
    bool enteredB = false;
  };
  struct Event {
    EventKind kind;
    PairKey key;
    Side a, b;
    bool toA = true;  // exits go only to the sides that heard the enter
    bool toB = true;
  };
  struct Found {  // a pair the simulation reports overlapping
    PairKey key;
    Collider* a;
    Collider* b;
  };

  void PrepareForQuery();
  /// The nearest registered body on the collider's object or a parent (a walk up the parents).
  Rigidbody* FindBody(const Collider& collider) const;
  Side SideOf(Collider& collider) const;
  BulletWorld::ShapeParams ShapeParamsFor(const Collider& collider, const Rigidbody* body) const;
  void SyncBody(Rigidbody& body);
  /// Whether the collider sits on its body's own object with the scale, fields and body it was
  /// synced with: its pose on the body is the same, wherever the object moved.
  bool MovesOnlyWithBody(const Collider& collider) const;
  void SyncCollider(Collider& collider);
  /// The frame-start sync of every collider (after a body joined or left: any collider may
  /// belong to another body now).
  void SyncAllColliders();
  /// The frame-start sync of the colliders that moved or whose fields changed, in collider
  /// order; the others are as last synced.
  void SyncChangedColliders();
  /// The sync of a physics step: the bodies and the colliders whose transforms changed (fields
  /// of colliders that did not move are taken up by the full sync at the start of each frame).
  void SyncMoved();
  void WriteBack();
  void GatherOverlaps();
  /// Ends an overlapping pair (its exit is queued for the sides that heard its enter).
  std::map<PairKey, Pair>::iterator EndPair(std::map<PairKey, Pair>::iterator pair);
  /// A side's body object as the collider's body is now.
  static void FollowBody(Side& side, const Collider& collider);
  /// What a cast may hit; a cast's filter reads it.
  struct CastQuery {
    const PhysicsWorld* world;
    LayerMask mask;
    bool hitTriggers;
  };
  CastQuery MakeQuery(LayerMask mask, QueryTriggerInteraction triggers) const;
  static bool CastAccepts(const void* query, int shape);
  RaycastHit ToHit(const BulletWorld::Hit& hit) const;
  void Deliver(const Event& event);
  void Dispatch(EventKind kind, const Side& self, Collider& other);
  bool InUnloadingScene(const Collider& collider) const;

  BulletWorld bullet_;
  LayerNames layers_;
  bool queriesHitTriggers_ = true;
  bool autoSyncTransforms_ = false;
  bool structureChanged_ = false;  // a collider or body registered since the last sync
  bool bodiesChanged_ = false;     // a body joined or left: every collider's body is looked up
  uint64_t nextSerial_ = 1;
  std::vector<Collider*> colliders_;  // in registration order
  std::vector<Rigidbody*> bodies_;    // in registration order
  std::vector<Collider*> byShape_;    // shape id -> collider
  std::vector<Collider*> moved_;      // colliders whose transform changed since their sync
  std::vector<Collider*> changed_;    // colliders whose fields changed since the frame start
  uint64_t nextRegistration_ = 1;
  std::unordered_map<const GameObject*, Rigidbody*> bodyOnObject_;
  std::map<PairKey, Pair> pairs_;
  std::vector<Event> pending_;
  // Storage kept from step to step: the simulation's overlapping shape pairs and their colliders,
  // the enters and stays of a step (delivered after its exits), the event list last delivered,
  // the components that the dispatches in progress call.
  std::vector<std::pair<int, int>> rawPairs_;
  std::vector<Found> found_;
  std::vector<Event> enters_;
  std::vector<Event> stays_;
  std::vector<Event> spareEvents_;
  std::vector<Component*> dispatchStack_;
  std::vector<Collider*> pendingSync_;
  const Scene* unloadingScene_ = nullptr;
};

}  // namespace sn
