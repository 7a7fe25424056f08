#pragma once
// Transform: every scene object's position, rotation and scale, local to its parent, and the
// object hierarchy (parent and children). World values are cached: a change of a local value or
// of the parent marks the transform and its whole subtree stale, and the next read recomputes
// them from the parent's (cached) values. Reading a transform that did not move costs nothing.
// Rotation convention: see platform/core/Math.h.

#include <cstdint>

#include <vector>

#include "platform/scene/Component.h"

namespace sn {

class Transform final : public Component {
  SN_COMPONENT(Transform, Component)

 public:
  Transform() = default;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::FromEuler(degrees)); }

  /// World position, rotation and Euler angles (each angle in [0, 360)).
  Vec3 position() const { return World().position; }
  Quat rotation() const { return World().rotation; }
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  /// The world scale, ignoring rotation (the product of the local scales).
  Vec3 lossyScale() const { return World().lossyScale; }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(math::FromEuler(degrees)); }

  Vec3 forward() const { return math::Forward(rotation()); }
  Vec3 right() const { return math::Right(rotation()); }
  Vec3 up() const { return math::Up(rotation()); }
  /// Turns so that forward points at `target` (up kept as close to `up` as possible).
  void LookAt(Vec3 target, Vec3 up = math::kUp);
  /// Moves by `delta` in world space.
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  /// Turns by Euler degrees about the object's own axes.
  void Rotate(Vec3 eulerDegrees) {
    SetLocalRotation(localRotation_ * math::FromEuler(eulerDegrees));
  }

  /// Local-to-world matrix (translation, rotation, scale).
  Mat4 localToWorld() const { return World().localToWorld; }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  Transform* parent() const { return parent_; }
  /// Re-parents; with keepWorld the world position and rotation stay as they were. Refuses
  /// (and returns false) to make an object its own ancestor.
  bool SetParent(Transform* newParent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  Transform& child(size_t i) const { return *children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  /// A descendant by relative path "A/B/C", or nullptr.
  Transform* Find(const std::string& path) const;
  /// True if this is `other` or lies below it.
  bool IsChildOf(const Transform& other) const;
  /// "/Root/Child/Grandchild" within its scene.
  std::string Path() const;
  /// This object's place among its siblings.
  size_t siblingIndex() const;

  /// Grows every time the world pose (position, rotation or scale) may have changed: a local
  /// value set, a re-parenting, or the same on any ancestor. Read it before the pose: a copy
  /// kept together with the pose read after it tells whether that pose is still current.
  uint64_t worldChangeCount() const { return worldChangeCount_; }
  /// From now on, every component of this object hears Component::OnTransformChanged.
  void TellComponentsOfChanges() { tellComponents_ = true; }

 private:
  friend class GameObject;
  friend class Engine;

  struct WorldCache {
    Mat4 localToWorld{1};
    Vec3 position{0};
    Quat rotation = math::Identity();
    Vec3 lossyScale{1};
  };

  /// The world values, brought up to date first when stale.
  const WorldCache& World() const {
    if (worldStale_) RefreshWorld();
    return world_;
  }
  void RefreshWorld() const;
  const Mat4& worldToLocal() const;
  /// Marks this transform and its subtree stale. A stale transform's subtree is stale already
  /// (a transform is refreshed only after its parent), so the walk stops there.
  void MarkWorldStale();
  /// Hangs this transform under `parent` (nullptr: the root) with no hooks and no checks; its
  /// local values stay as they are.
  void Link(Transform* parent);

  Vec3 localPosition_{0};
  Quat localRotation_ = math::Identity();
  Vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t worldChangeCount_ = 0;
  mutable WorldCache world_;
  mutable Mat4 worldToLocal_{1};
  bool tellComponents_ = false;
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
};

}  // namespace sn
