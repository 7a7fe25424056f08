/*
 * Keeps a scene object's components and its active state, and tells the engine when either
 * changes. An object counts as active only if its own switch and those of all its parents are on;
 * that result is cached and pushed down the tree when a switch changes. Engine hooks can run in
 * the middle of these operations, so the loops allow for children and components changing under
 * them.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace sn {

// The Transform is built by hand instead of through Attach, so the engine is not notified, and it
// is marked awoken and started from the outset. It becomes the first component, and transform_ is
// a non-owning pointer to it.
GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(engine), scene_(&scene), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->awoken_ = true;
  transform->started_ = true;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
  return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

size_t GameObject::childCount() const {
  return transform_->childCount();
}

GameObject& GameObject::child(size_t i) const {
  return transform_->child(i).gameObject();
}

void GameObject::SetLayer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
}

std::string GameObject::ToText() const {
  return name_ + " (GameObject)";
}

// A root object is treated as having an active parent. Under an inactive parent only the object's
// own switch changes for now.
void GameObject::SetActive(bool active) {
  if (dead_) return;
  activeSelf_ = active;
  const GameObject* p = parent();
  UpdateActiveInHierarchy(!p || p->activeInHierarchy());
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = activeSelf_ && parentActive && !dead_;
  // An unchanged result ends the walk, since the descendants depend on nothing else that has
  // changed.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  engine_.NoteStructureChange();
  if (now) {
    engine_.OnActivated(*this);
  } else {
    engine_.OnDeactivated(*this);
  }
  // The children may change their own state during the hooks above; walk a copy.
  const std::vector<Transform*> children = transform_->children();
  // Children moved elsewhere by a hook are skipped. The current member is passed, not the earlier
  // result, because a hook may have switched this object again.
  for (Transform* c : children) {
    if (c->parent() == transform_) c->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.canCreate()) return nullptr;
  return &Attach(type.Create(), type.frameHooks());
}

// The owner and hook flags are set before the engine is told, as Awake and OnEnable may run inside
// that call.
Component& GameObject::Attach(std::unique_ptr<Component> component, uint8_t frameHooks) {
  Component& ref = *component;
  ref.gameObject_ = this;
  ref.frameHooks_ = frameHooks;
  components_.push_back(std::move(component));
  engine_.NoteStructureChange();
  engine_.OnAttached(ref);
  return ref;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_) {
    if (!c->dead_ && c->type().IsA(type)) return c.get();
  }
  return nullptr;
}

bool GameObject::SendMessage(const std::string& message, const MessageArg& arg) {
  bool delivered = false;
  // Indexing survives a handler that adds a component, which could invalidate iterators; the new
  // component is then visited too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->dead_) continue;
    if (const MessageInfo* m = c->type().FindMessage(message)) {
      m->handler(*c, arg);
      delivered = true;
    }
  }
  return delivered;
}

}  // namespace sn
