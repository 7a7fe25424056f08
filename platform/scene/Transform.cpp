/*
 * Keeps each object's local pose and its place in the hierarchy, and derives world values lazily.
 * Setters and re-parenting go through MarkWorldStale, which flags the subtree; a later read calls
 * RefreshWorld, which pulls the parent's values up to date first. World-space setters convert into
 * the parent's space and then use the local setters, so changes share one path.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Engine.h"

namespace sn {

void Transform::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkWorldStale();
}

void Transform::SetLocalRotation(Quat q) {
  // Normalizing comes before the comparison, so a scaled copy of the current rotation can be
  // recognized as no change.
  q = glm::normalize(q);
  if (q == localRotation_) return;
  localRotation_ = q;
  MarkWorldStale();
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkWorldStale();
}

// Several changes with no read between them raise the count and notify components once, since the
// early return stays in effect until RefreshWorld clears the flag. Both flags are set before the
// hooks run, so a hook that reads this pose gets fresh values.
void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  inverseStale_ = true;
  ++worldChangeCount_;
  if (tellComponents_) {
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i)
      components[i]->OnTransformChanged();
  }
  for (Transform* c : children_)
    c->MarkWorldStale();
}

// Scale applies first, then rotation, then translation. With an unrotated parent at x = 10 and
// scale 2, a local x of 1 gives a world x of 12. Rotation is normalized again to keep rounding
// errors from building up down the chain.
void Transform::RefreshWorld() const {
  const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
  if (parent_) {
    const WorldCache& up = parent_->World();
    world_.localToWorld = up.localToWorld * local;
    world_.position = Vec3(up.localToWorld * Vec4(localPosition_, 1));
    world_.rotation = glm::normalize(up.rotation * localRotation_);
    world_.lossyScale = up.lossyScale * localScale_;
  } else {
    world_.localToWorld = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  }
  worldStale_ = false;
}

// localToWorld() refreshes the world values before the inverse flag is cleared, so stale world
// values always come with a stale inverse. MarkWorldStale's early return relies on that.
const Mat4& Transform::worldToLocal() const {
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(localToWorld());
    inverseStale_ = false;
  }
  return worldToLocal_;
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  // Below a distance of about 1e-6 there is no usable direction, so the rotation is left alone.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(math::LookRotation(dir, up));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocal() * Vec4(world, 1));
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk starts at this transform itself, which is how SetParent also refuses an object as its
  // own parent.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return true;
  if (newParent && newParent->IsChildOf(*this)) return false;
  // The world pose must be read before Link, after which it would be computed from the new parent.
  // World scale is not preserved, even with keepWorld.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  Link(newParent);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  // A root has no parent to switch it off, so it counts as being under an active one.
  gameObject().UpdateActiveInHierarchy(!parent_ || parent_->gameObject().activeInHierarchy());
  return true;
}

// The transform joins the end of the new parent's list, becoming its last sibling. Marking comes
// last so that components told of the change already see the new parent.
void Transform::Link(Transform* newParent) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  gameObject().engine().NoteStructureChange();
  MarkWorldStale();
}

Transform* Transform::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string::npos) return c;
    // Siblings may share a name, so a failed search below one match goes on to the next: for
    // "A/B", a first A without a B does not end the search.
    if (Transform* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string Transform::Path() const {
  std::string path = "/" + gameObject().name();
  for (const Transform* t = parent_; t; t = t->parent_)
    path = "/" + t->gameObject().name() + path;
  return path;
}

// A root gives 0, as no parent list exists to search.
size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<size_t>(it - parent_->children_.begin());
}

}  // namespace sn
