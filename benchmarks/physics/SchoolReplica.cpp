/*
 * Rebuilds a scene's colliders, their bodies and their parent chains in a fresh engine that has
 * only a physics world, as many times over as asked. Move then drives the copied characters in
 * circles and the players along a square, both computed from one step counter. Because Move alone
 * advances that counter, CharacterPosition and PlayerVelocity still give the values of the last
 * step afterwards, and another world can be moved alike from them.
 */
#include "SchoolReplica.h"

#include <cmath>
#include <map>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

constexpr float kCopySpacing = 300;
constexpr float kCircleRadius = 4;

void CopyCollider(const Collider& from, GameObject& to) {
  Collider* made = nullptr;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&from)) {
    auto& c = to.AddComponent<BoxCollider>();
    c.SetSize(box->size());
    made = &c;
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&from)) {
    auto& c = to.AddComponent<MeshCollider>();
    c.SetSize(mesh->size());
    made = &c;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&from)) {
    auto& c = to.AddComponent<SphereCollider>();
    c.SetRadius(sphere->radius());
    made = &c;
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&from)) {
    auto& c = to.AddComponent<CapsuleCollider>();
    c.SetRadius(capsule->radius());
    c.SetHeight(capsule->height());
    c.SetDirection(capsule->direction());
    made = &c;
  }
  // A collider of any other type is left out of the copy.
  if (!made) return;
  made->SetTrigger(from.isTrigger());
  made->SetCenter(from.center());
  made->SetFriction(from.friction());
  made->SetBounciness(from.bounciness());
}

Rigidbody& CopyBody(const Rigidbody& from, GameObject& to) {
  auto& rb = to.AddComponent<Rigidbody>();
  rb.mass = from.mass;
  rb.drag = from.drag;
  rb.angularDrag = from.angularDrag;
  rb.useGravity = from.useGravity;
  rb.isKinematic = from.isKinematic;
  rb.constraints = from.constraints;
  return rb;
}

// Copies objects and their parent chains, each source object once.
class Copier {
 public:
  // Builds a chain of empty parents and keeps the deepest in holder_. With extraDepth 4 every
  // copied root hangs under Holder 3, four levels down; with 0 the roots stay roots.
  Copier(Engine& to, Vec3 offset, int extraDepth) : to_(to), offset_(offset) {
    for (int i = 0; i < extraDepth; ++i) {
      GameObject& holder = to_.CreateObject("Holder " + std::to_string(i));
      if (holder_) holder.transform().SetParent(&holder_->transform(), false);
      holder_ = &holder;
    }
  }

  // Copies the parents first, by recursion, and remembers each result, so siblings end up under
  // one shared parent and an object with several colliders is made once.
  GameObject& Copy(const Transform& from) {
    auto it = made_.find(&from);
    if (it != made_.end()) return *it->second;
    GameObject& o = to_.CreateObject(from.gameObject().name());
    o.SetLayer(from.gameObject().layer());
    o.SetTag(from.gameObject().tag());
    o.SetStatic(from.gameObject().isStatic());
    Transform& t = o.transform();
    if (from.parent()) {
      t.SetParent(&Copy(*from.parent()).transform(), false);
    } else if (holder_) {
      t.SetParent(&holder_->transform(), false);
    }
    // Only a root takes the offset, since its children inherit it. A root at x = 10 lands at x =
    // 610 in the third copy.
    t.SetLocalPosition(from.parent() ? from.localPosition() : from.localPosition() + offset_);
    t.SetLocalRotation(from.localRotation());
    t.SetLocalScale(from.localScale());
    made_[&from] = &o;
    return o;
  }

 private:
  Engine& to_;
  Vec3 offset_;
  GameObject* holder_ = nullptr;
  std::map<const Transform*, GameObject*> made_;
};

}  // namespace

SchoolReplica::SchoolReplica(const Engine& school, int copies, int extraDepth)
    : engine_(std::make_unique<Engine>()) {
  physics_ = &engine_->AddService(std::make_unique<PhysicsWorld>());
  engine_->CreateEmptyScene("School Replica");
  const std::vector<Collider*> colliders = school.FindObjectsOfType<Collider>();
  for (int copy = 0; copy < copies; ++copy) {
    // Each copy needs its own Copier: a shared one would find the objects already made and return
    // those of the first copy.
    Copier copier(*engine_, {kCopySpacing * static_cast<float>(copy), 0, 0}, extraDepth);
    for (const Collider* c : colliders) {
      GameObject& o = copier.Copy(c->transform());
      // Must be read before CopyCollider adds one. An object with several colliders comes up once
      // for each, and this keeps it from being listed as a character twice.
      const bool first = !o.GetComponent<Collider>();
      if (const Rigidbody* rb = c->gameObject().GetComponent<Rigidbody>();
          rb && !o.GetComponent<Rigidbody>()) {
        Rigidbody& made = CopyBody(*rb, o);
        if (!made.isKinematic) players_.push_back(&made);
      }
      CopyCollider(*c, o);
      if (first && o.CompareTag("NPC")) {
        characters_.push_back(&o.transform());
        // The home is a world position, so it includes the copy's offset. It shares its index with
        // characters_.
        characterHomes_.push_back(o.transform().position());
      }
    }
  }
  engine_->RunFrame(Time::kFixedDeltaTime);
}

SchoolReplica::~SchoolReplica() = default;

Vec3 SchoolReplica::CharacterPosition(size_t i) const {
  // Each character starts its circle at another angle.
  const float a = static_cast<float>(step_) * Time::kFixedDeltaTime * 0.5f + static_cast<float>(i);
  return characterHomes_[i] + Vec3(kCircleRadius * std::cos(a), 0, kCircleRadius * std::sin(a));
}

Vec3 SchoolReplica::PlayerVelocity() const {
  static const Vec3 kLegs[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
  // Each leg lasts 50 steps: at step 120, 120 / 50 = 2 gives -x at 5 units per second.
  return kLegs[(step_ / 50) % 4] * 5.0f;
}

void SchoolReplica::Move() {
  // The counter advances before anything is placed, so the positions set here equal those the
  // getters return after the step.
  ++step_;
  for (size_t i = 0; i < characters_.size(); ++i)
    characters_[i]->SetPosition(CharacterPosition(i));
  for (Rigidbody* player : players_)
    player->SetVelocity(PlayerVelocity());
}

void SchoolReplica::Step() {
  Move();
  physics_->PhysicsStep(Time::kFixedDeltaTime);
  physics_->DeliverPhysicsEvents();
}

}  // namespace sn
