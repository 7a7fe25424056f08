#pragma once
// GameObject: a named scene object with a tag, a layer (0-31), an active switch, a Transform
// and a list of components. Scenes own their objects; a GameObject knows its engine and scene.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FrameHooks.h"
#include "platform/scene/MessageArg.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace sn {

class Component;
class Engine;
class Scene;
class Transform;
class TypeInfo;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  /// Layer 0-31; values outside are clamped.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  /// The object's own switch.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and all its parents are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switches the object on or off; components below get Awake/OnEnable or OnDisable.
  void SetActive(bool active);
  /// Sets the switch of an object that is still being built (no hooks run).
  void InitActiveSelf(bool active) { activeSelf_ = active; }
  /// Marked static in its scene file (walls, floors): navigation bakes it.
  bool isStatic() const { return isStatic_; }
  void SetStatic(bool s) { isStatic_ = s; }

  Transform& transform() const { return *transform_; }
  /// The parent object, or nullptr at the root; children in sibling order.
  GameObject* parent() const;
  size_t childCount() const;
  GameObject& child(size_t i) const;
  Engine& engine() const { return engine_; }
  Scene& scene() const { return *scene_; }
  std::string ToText() const override;

  /// Adds a component (Awake and OnEnable run at once if the object is active).
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(Attach(std::make_unique<T>(), FrameHooks::Of<T>()));
  }
  /// Adds a component of a class known by type info; nullptr if the class cannot be created.
  Component* AddComponent(const TypeInfo& type);
  /// Adds a component made elsewhere; `frameHooks` are those its class defines (FrameHooks).
  Component& Attach(std::unique_ptr<Component> component,
                    uint8_t frameHooks = FrameHooks::kUnknown);

  /// The first component of type T (or deriving from it) on this object, or nullptr. Components
  /// whose destruction has run are skipped.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// This object first, then its descendants depth-first; inactive objects are skipped unless
  /// `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object, then its parents.
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the handler named `message` on every component of this object that declares one.
  /// Returns false when none does (no error is logged).
  bool SendMessage(const std::string& message, const MessageArg& arg = {});

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  void UpdateActiveInHierarchy(bool parentActive);

  Engine& engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true once the engine activates the object
  bool isStatic_ = false;
  bool destroyRequested_ = false;
  bool dead_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sn

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"  // IWYU pragma: export

namespace sn {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->dead_) continue;
    if (T* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (c->dead_) continue;
    if (T* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (size_t i = 0; i < childCount(); ++i) {
    if (T* t = child(i).template GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  for (T* t : GetComponents<T>())
    found.push_back(t);
  for (size_t i = 0; i < childCount(); ++i) {
    for (T* t : child(i).template GetComponentsInChildren<T>(includeInactive))
      found.push_back(t);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent()) {
    if (T* found = o->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace sn
