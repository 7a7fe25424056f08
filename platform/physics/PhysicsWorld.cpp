/*
 * Keeps a Bullet simulation in line with the scene's colliders and rigidbodies, and turns its
 * results into transforms, trigger events and cast hits. Registering a collider only queues it;
 * the next sync finds its body and makes its shape. A step syncs, simulates, writes poses back and
 * compares overlaps with the previous ones, leaving events in pending_ until DeliverPhysicsEvents
 * sends them. Casts sync first when needed and map shape ids back to colliders through byShape_.
 * The lists hold plain pointers, so colliders and bodies must unregister before they are
 * destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneSettings.h"

namespace sn {

namespace {

// A dynamic body's transform counts as moved by game code beyond this distance.
constexpr float kTeleportTolerance = 1e-5f;
// A collider's synced change count that no transform has: its next sync is a full one.
constexpr uint64_t kResync = std::numeric_limits<uint64_t>::max();

// A factor of 0 stops motion along a frozen axis and 1 leaves it free; AngularFactor does the same
// for turning.
Vec3 LinearFactor(RigidbodyConstraints c) {
  return Vec3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
              HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
              HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}

Vec3 AngularFactor(RigidbodyConstraints c) {
  return Vec3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
              HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
              HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

BulletWorld::BodyParams BodyParamsOf(const Rigidbody& rb) {
  BulletWorld::BodyParams p;
  // Bullet takes a mass of 0 for a static body, so a mass that is not positive becomes a tiny one
  // and the body stays dynamic.
  p.mass = rb.mass > 0 ? rb.mass : 1e-6f;
  p.kinematic = rb.isKinematic;
  p.useGravity = rb.useGravity;
  p.linearFactor = LinearFactor(rb.constraints);
  p.angularFactor = AngularFactor(rb.constraints);
  p.drag = std::max(0.0f, rb.drag);
  p.angularDrag = std::max(0.0f, rb.angularDrag);
  return p;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the service simply find no world any more.
  for (Collider* c : colliders_) {
    // The queue flags are reset along with the pointers: if they stayed set, MarkMoved of a later
    // world would take the collider for queued already and it would miss its first sync.
    c->world_ = nullptr;
    c->shapeId_ = -1;
    c->body_ = nullptr;
    c->queued_ = false;
    c->fieldsQueued_ = false;
  }
  for (Rigidbody* rb : bodies_) {
    rb->world_ = nullptr;
    rb->bodyId_ = -1;
  }
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  c.shapeId_ = -1;  // the shape is made at the next sync
  // The serial is given once and kept, as it forms the keys of pairs_. The registration number is
  // new each time and sets the order in which SyncChangedColliders works.
  if (c.serial_ == 0) c.serial_ = nextSerial_++;
  c.registration_ = nextRegistration_++;
  colliders_.push_back(&c);
  c.transform().TellComponentsOfChanges();
  MarkMoved(c);
  // Makes the next cast sync even when automatic syncing is off, so that it can find the new
  // collider.
  structureChanged_ = true;
}

// The flag keeps a collider from entering the list twice, however often its transform changes
// between two syncs.
void PhysicsWorld::MarkMoved(Collider& c) {
  if (c.queued_) return;
  c.queued_ = true;
  moved_.push_back(&c);
}

void PhysicsWorld::MarkFieldsChanged(Collider& c) {
  if (c.fieldsQueued_) return;
  c.fieldsQueued_ = true;
  changed_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c, bool deliverExits) {
  if (c.world_ != this) return;
  // The pairs it is in end now; the sides that heard their enter hear the exit.
  std::vector<Event> exits;
  // The exits are collected here and delivered at the very end, because a handler may call back
  // into the world and change pairs_ during such a walk.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == c.serial_ || it->first.second == c.serial_) {
      const Pair& p = it->second;
      // A pair whose enter reached neither side ends silently.
      if (p.enteredA || p.enteredB) {
        exits.push_back(Event{EventKind::Exit, it->first, p.a, p.b, p.enteredA, p.enteredB});
      }
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase(colliders_, &c);
  if (c.queued_) {
    // A pointer left in the queue would be followed at the next sync, when the collider may be
    // gone.
    std::erase(moved_, &c);
    c.queued_ = false;
  }
  if (c.fieldsQueued_) {
    std::erase(changed_, &c);
    c.fieldsQueued_ = false;
  }
  if (c.shapeId_ >= 0) {
    bullet_.RemoveShape(c.shapeId_);
    // Casts and GatherOverlaps skip a shape id whose slot is null.
    byShape_[static_cast<size_t>(c.shapeId_)] = nullptr;
  }
  c.world_ = nullptr;
  c.shapeId_ = -1;
  c.body_ = nullptr;
  if (!deliverExits) return;
  for (const Event& e : exits) {
    const Collider* a = e.a.collider.get();
    const Collider* b = e.b.collider.get();
    // Checked anew for each event, as an earlier handler may have destroyed a collider. Objects of
    // a scene that is being unloaded get no exits.
    if (a && b && !InUnloadingScene(*a) && !InUnloadingScene(*b)) Deliver(e);
  }
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.world_ == this) return;
  rb.world_ = this;
  if (rb.serial_ == 0) rb.serial_ = nextSerial_++;
  const Transform& t = rb.transform();
  // Recording the starting pose keeps the first SyncBody from taking it for a move made by game
  // code.
  rb.lastPose_ = {t.position(), t.rotation()};
  rb.bodyId_ = bullet_.AddBody(BodyParamsOf(rb), {rb.lastPose_.position, rb.lastPose_.rotation});
  // Unregister stores both velocities and the sleep state in the component, so a body that leaves
  // and comes back carries on as it was.
  bullet_.SetLinearVelocity(rb.bodyId_, rb.velocity_);
  bullet_.SetAngularVelocity(rb.bodyId_, rb.angularVelocity_);
  if (rb.sleeping_) bullet_.Sleep(rb.bodyId_);
  bodies_.push_back(&rb);
  // With several bodies on one object, the first registered owns the entry; Unregister hands it on
  // when that one leaves.
  bodyOnObject_.try_emplace(&rb.gameObject(), &rb);
  structureChanged_ = true;
  bodiesChanged_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (rb.world_ != this) return;
  // Read before RemoveBody, while the id still refers to a body.
  rb.velocity_ = bullet_.LinearVelocity(rb.bodyId_);
  rb.angularVelocity_ = bullet_.AngularVelocity(rb.bodyId_);
  rb.sleeping_ = bullet_.IsSleeping(rb.bodyId_);
  // Its colliders stay in place as static ones until the next sync finds them a new owner.
  bullet_.RemoveBody(rb.bodyId_);
  std::erase(bodies_, &rb);
  auto it = bodyOnObject_.find(&rb.gameObject());
  if (it != bodyOnObject_.end() && it->second == &rb) {
    bodyOnObject_.erase(it);
    // The earliest registered body left on the same object takes over its colliders.
    for (Rigidbody* other : bodies_) {
      if (&other->gameObject() == &rb.gameObject()) {
        bodyOnObject_.emplace(&other->gameObject(), other);
        break;
      }
    }
  }
  rb.world_ = nullptr;
  rb.bodyId_ = -1;
  // Nothing may point at it until the next sync finds its colliders their new body.
  for (Collider* c : colliders_) {
    if (c->body_ != &rb) continue;
    c->body_ = nullptr;
    // SyncAllColliders skips a collider whose body, change count and fields all match. One that
    // finds no new body would compare null with null and be skipped, so its count is spoiled to
    // force the sync.
    c->syncedChange_ = kResync;
  }
  structureChanged_ = true;
  // A body coming or going can change the owner of colliders further down the hierarchy, which
  // have not moved themselves; this flag makes the next sync look at each collider.
  bodiesChanged_ = true;
}

// ---------------------------------------------------------------- following the transforms

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
  if (bodyOnObject_.empty()) return nullptr;
  // The walk starts at the collider's own object, so the nearest body up the hierarchy wins: with
  // bodies on both an arm and its parent torso, a collider on a hand below the arm belongs to the
  // arm.
  for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
    auto it = bodyOnObject_.find(o);
    if (it != bodyOnObject_.end()) return it->second;
  }
  return nullptr;
}

PhysicsWorld::Side PhysicsWorld::SideOf(Collider& c) const {
  Side side{&c, nullptr};
  // The body's object is noted only when it differs from the collider's own; otherwise Dispatch
  // would send the same components each event twice.
  if (Rigidbody* rb = c.body_; rb && &rb->gameObject() != &c.gameObject()) {
    side.bodyObject = &rb->gameObject();
  }
  return side;
}

BulletWorld::ShapeParams PhysicsWorld::ShapeParamsFor(const Collider& c,
                                                      const Rigidbody* body) const {
  const Transform& t = c.transform();
  const Vec3 scale = t.lossyScale();
  BulletWorld::ShapeParams p;
  p.shape = c.ScaledShape(scale);
  p.trigger = c.isTrigger_;
  p.friction = std::max(0.0f, c.friction_);
  p.restitution = math::Clamp01(c.bounciness_);
  // The centre scales with the object: a centre of (0,1,0) under a scale of 2 lies at (0,2,0).
  const Vec3 offset = c.center_ * scale;
  if (!body) {
    const Quat r = t.rotation();
    p.pose = {t.position() + r * offset, r};
    return p;
  }
  p.body = body->bodyId_;
  // On the body's own object the two frames coincide, so the offset alone places the shape and
  // moving the object does not change it.
  if (&body->gameObject() == &c.gameObject()) {
    p.pose = {offset, math::Identity()};
    return p;
  }
  const Transform& bt = body->transform();
  const Quat inv = glm::inverse(bt.rotation());
  const Quat r = t.rotation();
  // The world pose is brought into the body's frame. With an unrotated body at (5,0,0) and a
  // collider at (7,0,0) without offset, the shape sits at (2,0,0). Normalizing keeps rounding from
  // denting the unit quaternion.
  p.pose = {inv * (t.position() + r * offset - bt.position()), glm::normalize(inv * r)};
  return p;
}

void PhysicsWorld::SyncBodyParams(Rigidbody& rb) {
  if (rb.world_ == this) bullet_.SetBodyParams(rb.bodyId_, BodyParamsOf(rb));
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
  SyncBodyParams(rb);
  const Transform& t = rb.transform();
  const Rigidbody::Pose now{t.position(), t.rotation()};
  // Small position differences are ignored, but rotations are compared exactly. That works because
  // WriteBack stores the pose as the transform reports it.
  const bool moved = glm::distance(now.position, rb.lastPose_.position) > kTeleportTolerance;
  const bool turned = now.rotation != rb.lastPose_.rotation;
  // lastPose_ is left alone here, so slow movement adds up and is noticed once it passes the
  // tolerance, unless WriteBack renews the pose first.
  if (!moved && !turned) return;
  if (rb.isKinematic) {
    bullet_.SetBodyPose(rb.bodyId_, {now.position, now.rotation});
  } else {
    // Game code moved a dynamic body: it jumps there and keeps its velocity.
    BulletWorld::Pose target = bullet_.BodyPose(rb.bodyId_);
    // Only the part that game code changed is replaced; the other keeps the simulation's own
    // value.
    if (moved) target.position = now.position;
    if (turned) target.rotation = now.rotation;
    bullet_.SetBodyPose(rb.bodyId_, target);
  }
  rb.lastPose_ = now;
}

// Such a shape is fixed in its body's frame, and SyncBody carries the body along. The checks on
// body id, scale and fields catch the changes that still need an update, so ordinary motion costs
// no shape work.
bool PhysicsWorld::MovesOnlyWithBody(const Collider& c) const {
  return c.shapeId_ >= 0 && c.body_ && &c.body_->gameObject() == &c.gameObject() &&
         bullet_.shapeParams(c.shapeId_).body == c.body_->bodyId_ &&
         c.transform().lossyScale() == c.syncedScale_ && c.fields() == c.synced_;
}

void PhysicsWorld::SyncCollider(Collider& c) {
  // The count first: a change made while the pose is read below must show at the next sync.
  c.syncedChange_ = c.transform().worldChangeCount();
  if (MovesOnlyWithBody(c)) return;
  c.synced_ = c.fields();
  c.syncedScale_ = c.transform().lossyScale();
  const BulletWorld::ShapeParams params = ShapeParamsFor(c, c.body_);
  if (c.shapeId_ < 0) {
    c.shapeId_ = bullet_.AddShape(params);
    const size_t id = static_cast<size_t>(c.shapeId_);
    // Shape ids index byShape_ directly, so the table grows to fit the new id and fills the gap
    // with nulls.
    if (byShape_.size() <= id) byShape_.resize(id + 1, nullptr);
    byShape_[id] = &c;
  } else {
    bullet_.UpdateShape(c.shapeId_, params);
  }
}

void PhysicsWorld::SyncTransforms() {
  for (Rigidbody* rb : bodies_)
    SyncBody(*rb);
  if (bodiesChanged_) {
    SyncAllColliders();
  } else {
    SyncChangedColliders();
  }
  // The flags are cleared only now because both passes above read queued_.
  for (Collider* c : moved_)
    c->queued_ = false;
  moved_.clear();
  for (Collider* c : changed_)
    c->fieldsQueued_ = false;
  changed_.clear();
  structureChanged_ = false;
  bodiesChanged_ = false;
}

void PhysicsWorld::SyncAllColliders() {
  // A body leaving marks its colliders for a resync, which only the change count shows.
  for (Collider* c : colliders_) {
    const bool moved =
        c->queued_ || c->shapeId_ < 0 || c->syncedChange_ != c->transform().worldChangeCount();
    Rigidbody* body = FindBody(*c);
    if (body == c->body_ && !moved && c->fields() == c->synced_) continue;
    c->body_ = body;
    SyncCollider(*c);
  }
}

void PhysicsWorld::SyncChangedColliders() {
  // A registered collider's transform tells it of every change and a new collider is queued
  // too, so the two lists hold every collider that needs a sync. Its body changes only when
  // its transform changed (which re-parenting does); only then is it looked up again. The
  // colliders go in registration order, as the simulation's shapes are made and updated in it.
  pendingSync_.clear();
  pendingSync_.insert(pendingSync_.end(), moved_.begin(), moved_.end());
  for (Collider* c : changed_) {
    // A collider in both lists is taken from moved_ alone; its sync reads the fields as well.
    if (!c->queued_) pendingSync_.push_back(c);
  }
  std::sort(pendingSync_.begin(), pendingSync_.end(), [](const Collider* a, const Collider* b) {
    return a->registration_ < b->registration_;
  });
  for (Collider* c : pendingSync_) {
    const bool moved = c->queued_ || c->shapeId_ < 0;
    // Fields that were changed and then set back need no work.
    if (!moved && c->fields() == c->synced_) continue;
    if (moved) c->body_ = FindBody(*c);
    SyncCollider(*c);
  }
}

void PhysicsWorld::SyncMoved() {
  if (bodiesChanged_) {
    SyncTransforms();  // every collider may belong to another body now
    return;
  }
  for (Rigidbody* rb : bodies_)
    SyncBody(*rb);
  // Only moved and new colliders are handled here. A collider with nothing but changed fields
  // stays in changed_ until the next SyncTransforms.
  for (Collider* c : moved_) {
    c->queued_ = false;
    c->body_ = FindBody(*c);  // re-parenting is a transform change too
    SyncCollider(*c);
  }
  moved_.clear();
  structureChanged_ = false;
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    // Kinematic bodies follow their transforms rather than lead them, and a sleeping body has no
    // new pose to report.
    if (rb->isKinematic || bullet_.IsSleeping(rb->bodyId_)) continue;
    const BulletWorld::Pose p = bullet_.BodyPose(rb->bodyId_);
    Transform& t = rb->transform();
    t.SetPosition(p.position);
    // With rotation frozen, the transform keeps its exact value instead of one that went through
    // the simulation and back.
    if (!rb->freezeRotation()) t.SetRotation(p.rotation);
    // Compare against what the transform reports, so that rounding is not taken for a move.
    rb->lastPose_ = {t.position(), t.rotation()};
  }
}

// ---------------------------------------------------------------- steps and triggers

void PhysicsWorld::BeginFrame() {
  unloadingScene_ = nullptr;
  // Casts made before the first step of the frame see where things stand now.
  SyncTransforms();
}

// Transforms go in before the simulation runs and come out after it, and the overlaps then
// describe the new positions. No handler runs in here, so game code cannot change the world
// halfway through a step.
void PhysicsWorld::PhysicsStep(float dt) {
  unloadingScene_ = nullptr;
  SyncMoved();
  bullet_.Step(dt);
  WriteBack();
  GatherOverlaps();
}

void PhysicsWorld::GatherOverlaps() {
  bullet_.FindTriggerOverlaps(rawPairs_);
  found_.clear();
  for (const auto& [sa, sb] : rawPairs_) {
    Collider* a = byShape_[static_cast<size_t>(sa)];
    Collider* b = byShape_[static_cast<size_t>(sb)];
    if (!a || !b) continue;
    // The lower serial goes first, so a pair has the same key whichever way round the simulation
    // reports it.
    if (a->serial_ > b->serial_) std::swap(a, b);
    found_.push_back(Found{PairKey{a->serial_, b->serial_}, a, b});
  }
  std::sort(found_.begin(), found_.end(),
            [](const Found& x, const Found& y) { return x.key < y.key; });
  // One walk over the old pairs and the found ones, both in key order: old pairs that were not
  // found end, found pairs that are new begin. Exits go first, then enters, then stays.
  pending_.clear();
  enters_.clear();
  stays_.clear();
  auto old = pairs_.begin();
  for (const Found& f : found_) {
    // With old pairs 1-2 and 1-5 and found pairs 1-2 and 3-4, the walk keeps 1-2, ends 1-5 when it
    // reaches 3-4, and then begins 3-4.
    while (old != pairs_.end() && old->first < f.key)
      old = EndPair(old);
    if (old != pairs_.end() && old->first == f.key) {
      Pair& pair = old->second;
      // A lasting pair may have gained, lost or changed a body since it began, and later events
      // must go to the present one.
      FollowBody(pair.a, *f.a);
      FollowBody(pair.b, *f.b);
      // The entered flags are set at delivery, not here. If a step's events are discarded by the
      // next step before being delivered, the enter is raised again rather than lost.
      const bool stays = pair.enteredA && pair.enteredB;
      (stays ? stays_ : enters_)
          .push_back(Event{stays ? EventKind::Stay : EventKind::Enter, f.key, pair.a, pair.b});
      ++old;
    } else {
      // The iterator points at the first old key above the new one, which is just the place to
      // insert, so the hint spares a search.
      const Pair& pair = pairs_.emplace_hint(old, f.key, Pair{SideOf(*f.a), SideOf(*f.b)})->second;
      enters_.push_back(Event{EventKind::Enter, f.key, pair.a, pair.b});
    }
  }
  while (old != pairs_.end())
    old = EndPair(old);
  // EndPair has already put the exits into pending_, so appending the enters and then the stays
  // gives the promised order.
  for (std::vector<Event>* list : {&enters_, &stays_}) {
    pending_.insert(pending_.end(), std::make_move_iterator(list->begin()),
                    std::make_move_iterator(list->end()));
  }
}

std::map<PhysicsWorld::PairKey, PhysicsWorld::Pair>::iterator PhysicsWorld::EndPair(
    std::map<PairKey, Pair>::iterator pair) {
  const Pair& p = pair->second;
  if (p.enteredA || p.enteredB) {
    // The event copies both sides and their flags, because the pair itself is erased next.
    pending_.push_back(Event{EventKind::Exit, pair->first, p.a, p.b, p.enteredA, p.enteredB});
  }
  return pairs_.erase(pair);
}

// Applies the rule of SideOf to a side that already exists, and writes only when the object
// differs.
void PhysicsWorld::FollowBody(Side& side, const Collider& collider) {
  const Rigidbody* rb = collider.body_;
  GameObject* bodyObject =
      rb && &rb->gameObject() != &collider.gameObject() ? &rb->gameObject() : nullptr;
  if (side.bodyObject.get() != bodyObject) side.bodyObject = bodyObject;
}

std::vector<std::pair<const Collider*, const Collider*>> PhysicsWorld::overlappingPairs() const {
  std::vector<std::pair<const Collider*, const Collider*>> result;
  result.reserve(pairs_.size());
  for (const auto& [key, pair] : pairs_)
    result.emplace_back(pair.a.collider.get(), pair.b.collider.get());
  return result;
}

void PhysicsWorld::DeliverPhysicsEvents() {
  // The events leave pending_ first: a handler may run another step, which fills it anew. The
  // two lists swap their storage from step to step.
  std::vector<Event> events;
  events.swap(pending_);
  pending_.swap(spareEvents_);
  for (const Event& e : events)
    Deliver(e);
  events.clear();
  spareEvents_ = std::move(events);
}

void PhysicsWorld::Deliver(const Event& e) {
  for (int side = 0; side < 2; ++side) {
    const Side& self = side == 0 ? e.a : e.b;
    Collider* other = (side == 0 ? e.b : e.a).collider.get();
    if (!self.collider.get() || !other) return;
    if (e.kind == EventKind::Exit) {
      // The pair is gone by now, so the event's own flags tell which side heard the enter.
      if (side == 0 ? e.toA : e.toB) Dispatch(e.kind, self, *other);
      continue;
    }
    // The pair may have ended already: a handler disabled or destroyed one of the two.
    auto it = pairs_.find(e.key);
    if (it == pairs_.end()) return;
    if (e.kind == EventKind::Enter) {
      bool& entered = side == 0 ? it->second.enteredA : it->second.enteredB;
      if (entered) continue;
      // Set before the handler runs: if the handler ends the pair, Unregister must see that this
      // side entered and owes it an exit.
      entered = true;
    }
    Dispatch(e.kind, self, *other);
  }
}

void PhysicsWorld::Dispatch(EventKind kind, const Side& self, Collider& other) {
  Collider* collider = self.collider.get();
  GameObject* const targets[] = {collider ? &collider->gameObject() : nullptr,
                                 self.bodyObject.get()};
  for (GameObject* object : targets) {
    if (!object) continue;
    // The object's components as they are now: handlers may add or destroy components, and a
    // handler that ends a pair dispatches its exit inside this dispatch (above `begin`).
    const size_t begin = dispatchStack_.size();
    // The listeners are copied first, so a handler that adds components does not disturb the walk
    // over the object's own list.
    for (const auto& c : object->components()) {
      if (c->mayHearTriggers()) dispatchStack_.push_back(c.get());
    }
    const size_t end = dispatchStack_.size();
    for (size_t i = begin; i < end; ++i) {
      // Read by index, since a nested dispatch may push onto the same stack and move its storage.
      Component* component = dispatchStack_[i];
      // An earlier handler in this round may have disabled the component.
      if (!component->isActiveAndEnabled()) continue;
      switch (kind) {
        case EventKind::Enter:
          component->OnTriggerEnter(other);
          break;
        case EventKind::Stay:
          component->OnTriggerStay(other);
          break;
        case EventKind::Exit:
          component->OnTriggerExit(other);
          break;
      }
    }
    // Cuts the stack back to where this call found it, leaving the entries of an enclosing
    // dispatch in place.
    dispatchStack_.resize(begin);
  }
}

bool PhysicsWorld::InUnloadingScene(const Collider& c) const {
  return unloadingScene_ && &c.gameObject().scene() == unloadingScene_;
}

// ---------------------------------------------------------------- scenes

void PhysicsWorld::SceneLoaded(Scene& scene) {
  unloadingScene_ = nullptr;
  const nlohmann::json& json = scene.settings().json();
  const std::string where = "Scene '" + scene.name() + "': ";
  // Names from the previous scene must not carry over. Gravity and the trigger setting below
  // likewise start from their defaults, so a missing or malformed entry gives the default.
  layers_.Reset();
  if (json.is_object() && json.contains("layers")) {
    for (const std::string& problem : layers_.Load(json["layers"])) {
      Log::Warning(where + "layers: " + problem);
    }
  }
  Vec3 gravity = kDefaultGravity;
  bool hitTriggers = true;
  if (json.is_object() && json.contains("physics")) {
    const nlohmann::json& p = json["physics"];
    if (!p.is_object()) {
      Log::Warning(where + "the physics section is not an object");
    } else {
      if (p.contains("gravity")) {
        const nlohmann::json& g = p["gravity"];
        if (g.is_array() && g.size() == 3 && g[0].is_number() && g[1].is_number() &&
            g[2].is_number()) {
          gravity = Vec3(g[0].get<float>(), g[1].get<float>(), g[2].get<float>());
        } else {
          Log::Warning(where + "physics.gravity must be three numbers; using the default");
        }
      }
      if (p.contains("queriesHitTriggers")) {
        if (p["queriesHitTriggers"].is_boolean()) {
          hitTriggers = p["queriesHitTriggers"].get<bool>();
        } else {
          Log::Warning(where + "physics.queriesHitTriggers must be true or false");
        }
      }
    }
  }
  bullet_.SetGravity(gravity);
  queriesHitTriggers_ = hitTriggers;
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
  // Stays set until the next frame, step or scene load clears it; until then Unregister withholds
  // exits for colliders of this scene.
  unloadingScene_ = &scene;
}

// ---------------------------------------------------------------- casts

void PhysicsWorld::PrepareForQuery() {
  // With automatic syncing off, a cast works with the poses of the last sync unless a collider or
  // body was registered, or a body removed, since then.
  if (autoSyncTransforms_ || structureChanged_) SyncTransforms();
}

PhysicsWorld::CastQuery PhysicsWorld::MakeQuery(LayerMask mask,
                                                QueryTriggerInteraction triggers) const {
  const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  return {this, mask, hitTriggers};
}

bool PhysicsWorld::CastAccepts(const void* query, int shape) {
  const CastQuery& q = *static_cast<const CastQuery*>(query);
  const Collider* c = q.world->byShape_[static_cast<size_t>(shape)];
  if (!c || !q.mask.Contains(c->gameObject().layer())) return false;
  // The trigger flag comes from the synced shape rather than the collider, so it matches the state
  // the simulation is casting against.
  return q.hitTriggers || !q.world->bullet_.shapeParams(shape).trigger;
}

RaycastHit PhysicsWorld::ToHit(const BulletWorld::Hit& h) const {
  RaycastHit hit;
  hit.collider = byShape_[static_cast<size_t>(h.shape)];
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  return hit;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
  // A sphere of radius 0 is a ray, so both kinds of cast share one path for syncing and filtering.
  return SphereCast(origin, 0, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggerInteraction triggers) {
  return SphereCastAll(origin, 0, direction, maxDistance, mask, triggers);
}

bool PhysicsWorld::RaycastNearFirst(Vec3 origin, Vec3 direction, RaycastHit& hit, float likelyReach,
                                    float maxDistance, LayerMask mask,
                                    QueryTriggerInteraction triggers) {
  // The nearest hit within the first stretch is the nearest of the whole ray: every collider
  // the ray meets that soon is among the first stretch's candidates.
  const bool shorter = likelyReach > 0 && likelyReach < maxDistance;
  if (!shorter) return Raycast(origin, direction, hit, maxDistance, mask, triggers);
  // With a likely reach of 10 and a limit of 100, a hit at 7 is settled by the short cast. If the
  // first 10 are empty, the second cast starts over from the origin and covers the full 100.
  return Raycast(origin, direction, hit, likelyReach, mask, triggers) ||
         Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  PrepareForQuery();
  const CastQuery query = MakeQuery(mask, triggers);
  BulletWorld::Hit h;
  // The filter holds a pointer to the local query, which therefore has to live until the cast
  // returns. On a miss, hit keeps its old contents.
  if (!bullet_.CastFirst(origin, direction, radius, maxDistance, {&CastAccepts, &query}, h)) {
    return false;
  }
  hit = ToHit(h);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, LayerMask mask,
                                                    QueryTriggerInteraction triggers) {
  PrepareForQuery();
  std::vector<BulletWorld::Hit> hits;
  const CastQuery query = MakeQuery(mask, triggers);
  bullet_.CastAll(origin, direction, radius, maxDistance, {&CastAccepts, &query}, hits);
  std::vector<RaycastHit> result;
  result.reserve(hits.size());
  // The results keep the order in which CastAll delivered them.
  for (const BulletWorld::Hit& h : hits)
    result.push_back(ToHit(h));
  return result;
}

}  // namespace sn
