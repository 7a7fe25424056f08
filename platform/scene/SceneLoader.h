#pragma once
// SceneLoader: builds scenes and template instances from their JSON files (format in
// docs/scene-format.md). Every error names the file, the object path and the field; nothing is
// built when a file has an error. Objects are built inactive; the engine activates them.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace sn {

class Engine;
class GameObject;
class ObjectTemplate;
class Scene;
class SceneAssets;
class AssetCache;

class SceneLoader {
 public:
  /// Reads and builds a scene; nullptr and `error` set on failure. Its asset fields are left
  /// waiting in `assets` (SceneAssets::Load fills them), so nothing is loaded for a file that
  /// does not build, and the caller chooses when they load.
  static std::unique_ptr<Scene> Load(Engine& engine, const std::string& path,
                                     const std::string& name, int buildIndex, SceneAssets& assets,
                                     std::string& error);
  /// Builds a scene from JSON text, its assets loaded; `fileLabel` names it in errors.
  static std::unique_ptr<Scene> LoadFromText(Engine& engine, const std::string& text,
                                             const std::string& fileLabel, const std::string& name,
                                             int buildIndex, std::string& error);
  /// Builds an instance of a template under `parent` (or at the root of `scene`).
  static GameObject* Instantiate(Engine& engine, const ObjectTemplate& objectTemplate, Scene& scene,
                                 GameObject* parent, std::string& error);
  /// Registers the loader of ObjectTemplate assets.
  static void RegisterTemplateLoader(AssetCache& assets);

 private:
  static std::unique_ptr<Scene> BuildFromText(Engine& engine, const std::string& text,
                                              const std::string& fileLabel, const std::string& name,
                                              int buildIndex, SceneAssets& assets,
                                              std::string& error);
};

}  // namespace sn
