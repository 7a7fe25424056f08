#pragma once
// Scene: one loaded scene, owning its objects. Its settings are the scene file's "settings"
// section, read by the services (navigation, lighting, audio).

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace sn {

class SceneSettings;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Place in the scene list; -1 for scenes outside it (the survivors' scene, test scenes).
  int buildIndex() const { return buildIndex_; }
  /// The file it was loaded from, relative to the assets folder (empty when built in code).
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  /// A hash of the scene file's bytes (caches are keyed by it); empty when built in code.
  const std::string& contentHash() const { return contentHash_; }
  void SetContentHash(std::string hash) { contentHash_ = std::move(hash); }

  const SceneSettings& settings() const { return *settings_; }
  void SetSettings(std::unique_ptr<SceneSettings> settings);

  /// All objects, in creation order (parents before their children for loaded scenes).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// The objects without a parent, in order.
  std::vector<GameObject*> roots() const;

 private:
  friend class Engine;
  std::string name_;
  int buildIndex_;
  std::string path_;
  std::string contentHash_;
  std::unique_ptr<SceneSettings> settings_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace sn
