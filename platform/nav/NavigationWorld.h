#pragma once
// NavigationWorld: the navigation service. Map of this service:
// - bakes a navigation mesh when a scene has loaded (SceneLoaded) from the scene's active
//   static objects: every enabled NavGeometrySource component (NavBox and any other), and, on
//   objects without one, the solid colliders not riding a physics body; with the agent and
//   voxel values of the scene's "navigation" settings (NavBuildSettings);
// - keeps baked meshes in a disk cache (SetCacheFolder), one file per scene, keyed by a hash of
//   the bake input (triangles, obstacle boxes, settings); a stale, truncated or corrupt file is
//   rejected with a warning, deleted and baked again;
// - moves the enabled NavMeshAgents in NavigationStep by the scaled frame time (frame phase 4),
//   in the order they were enabled;
// - blocks the ground under enabled NavMeshObstacles on active objects, refreshed before every
//   step and query (so a change made in Update counts in the same frame);
// - answers path, nearest-point and ray queries on the mesh.
// Backend: Recast (bake) and Detour (mesh, queries), behind platform/nav's own types; nothing
// in this header names them. Depends on platform/scene, platform/physics (to read static
// colliders) and platform/core. Details: docs/nav.md.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavFootprint.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavHit.h"
#include "platform/nav/NavPath.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Service.h"

namespace sn {

class DetourMesh;
class Engine;
class NavMeshAgent;
class NavMeshObstacle;
class Scene;
class SceneSettings;

class NavigationWorld final : public Service {
 public:
  NavigationWorld();
  ~NavigationWorld() override;

  /// The navigation service of `engine`, or nullptr when none was added.
  static NavigationWorld* Find(Engine& engine);

  /// Where baked meshes are cached (created when needed); empty (the default) disables the
  /// cache.
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
  /// How many threads a bake may use (WorkerThreads::Resolve: 0 the default, 1 none started).
  void SetWorkerThreads(int count) { workerThreads_ = count; }

  // ---- Service hooks
  void SceneLoaded(Scene& scene) override;
  void SceneUnloading(Scene& scene) override;
  void NavigationStep(float dt) override;

  // ---- Baking
  /// Bakes (or loads from the cache) the mesh of `scene` and takes in its agents and
  /// obstacles. Returns false when the scene has nothing to walk on or the bake failed; the
  /// world then has no mesh.
  bool Bake(Scene& scene);
  /// Bakes (or loads) a mesh from explicit input; `cacheName` names the cache file (empty: no
  /// caching).
  bool Build(const NavGeometry& geometry, const NavBuildSettings& settings,
             const std::string& cacheName = {});
  /// The bake input of `scene`: static geometry sources and colliders, and every obstacle's
  /// box (active or not).
  static NavGeometry CollectGeometry(const Scene& scene);
  /// The "navigation" section of a scene's settings over the defaults (bad values replaced by
  /// their defaults, with a warning).
  static NavBuildSettings SettingsOf(const SceneSettings& settings);
  /// Drops the mesh; agents stand still until the next bake.
  void Clear();

  bool hasMesh() const { return mesh_ != nullptr; }
  /// The settings the current mesh was baked with.
  const NavBuildSettings& buildSettings() const { return settings_; }
  int polygonCount() const;
  int tileCount() const;
  /// Bakes run since this world was made (a mesh taken from the cache is not a bake).
  int bakeCount() const { return bakeCount_; }
  /// Meshes taken from the cache.
  int cacheLoadCount() const { return cacheLoadCount_; }
  /// Path searches run on the current mesh (agents planning and path queries).
  uint64_t pathSearchCount() const;
  /// The cache file the current mesh was saved to or loaded from (empty without a cache).
  const std::filesystem::path& cacheFile() const { return cacheFile_; }

  // ---- Queries (all refresh obstacles first)
  /// A path over unblocked ground from `from` to `to`. Returns true for a complete or partial
  /// path (see NavPathStatus); false when either end is off the mesh or nothing connects.
  bool CalculatePath(Vec3 from, Vec3 to, NavPath& path);
  /// The nearest point on unblocked ground within `maxDistance` of `point`.
  bool SamplePosition(Vec3 point, float maxDistance, NavHit& hit);
  /// Traces along the ground from `from` towards `to`; true when a mesh edge or blocked ground
  /// stops it (the stop in `hit`), false when it gets through or `from` is off the mesh.
  bool Raycast(Vec3 from, Vec3 to, NavHit& hit);

  // ---- Used by NavMeshAgent and NavMeshObstacle
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);
  /// Applies obstacle changes (activation, movement) to the mesh now.
  void RefreshObstacles();
  /// The runtime mesh (internal to platform/nav), or nullptr.
  DetourMesh* mesh() { return mesh_.get(); }
  /// Changes whenever the mesh is replaced.
  uint64_t meshGeneration() const { return meshGeneration_; }
  /// Changes whenever the blocked ground changes.
  uint64_t blockGeneration() const { return blockGeneration_; }
  /// Agents moved by the world, in stepping order.
  std::vector<NavMeshAgent*> agents() const;

 private:
  struct ObstacleEntry {
    Ref<NavMeshObstacle> obstacle;
    NavFootprint footprint;  // grown by the agent radius, as applied
    // What the footprint was worked out from: it is worked out again only when one changed.
    bool seen = false;
    bool seenActive = false;
    uint64_t seenChange = 0;  // the transform's world change count
    Vec3 seenCenter{0}, seenSize{0};
  };
  /// Brings the obstacle's footprint up to date; true when it changed. It is worked out again
  /// only when what it comes from changed (the obstacles are refreshed several times a frame).
  bool UpdateFootprint(ObstacleEntry& entry, bool settingsChanged) const;
  void Install(std::unique_ptr<DetourMesh> mesh, const NavBuildSettings& settings);

  std::filesystem::path cacheFolder_;
  std::filesystem::path cacheFile_;
  int workerThreads_ = 0;
  std::unique_ptr<DetourMesh> mesh_;
  NavBuildSettings settings_;
  const Scene* bakedScene_ = nullptr;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<ObstacleEntry> obstacles_;
  bool obstaclesDirty_ = false;
  uint64_t meshGeneration_ = 1;
  uint64_t blockGeneration_ = 1;
  int bakeCount_ = 0;
  int cacheLoadCount_ = 0;
};

}  // namespace sn
