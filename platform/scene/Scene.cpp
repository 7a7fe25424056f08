/*
 * Gives a scene default settings from construction on, and derives its root list by scanning the
 * owned objects on each call.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneSettings.h"

namespace sn {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)),
      buildIndex_(buildIndex),
      settings_(std::make_unique<SceneSettings>()) {}

Scene::~Scene() = default;

void Scene::SetSettings(std::unique_ptr<SceneSettings> settings) {
  // Null means defaults, since settings() dereferences the pointer.
  settings_ = settings ? std::move(settings) : std::make_unique<SceneSettings>();
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> result;
  for (const auto& o : objects_) {
    if (!o->parent()) result.push_back(o.get());
  }
  return result;
}

}  // namespace sn
