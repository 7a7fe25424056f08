/*
 * Gives a scene its navigation mesh, from the disk cache or by a fresh bake, and answers path,
 * position and ray queries on it. Bake gathers geometry and settings, Build loads or bakes the
 * mesh, and Install swaps it in. Registered obstacles reach the mesh only through
 * RefreshObstacles, which runs on install, on each step and before each query that has a mesh, and
 * pushes footprints only after a change. The agent and obstacle lists outlive the mesh, and the
 * two generation counters tell when the mesh or its blocking was replaced.
 */
#include "platform/nav/NavigationWorld.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/nav/DetourMesh.h"
#include "platform/nav/NavGeometrySource.h"
#include "platform/nav/NavHasher.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneSettings.h"

namespace sn {
namespace {

// Bumped whenever the bake itself changes, so that old cache files stop matching.
constexpr uint32_t kBakeVersion = 1;
constexpr const char* kCacheExtension = ".navmesh";

// A scene name made safe as a file name: letters, digits, '-' and '_' only.
std::string FileStem(const std::string& name) {
  // "Hall 2/b" becomes "Hall_2_b". The test works on bytes, so a character of several bytes gives
  // several underscores, and the cut to 64 below cannot split one.
  std::string stem;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    stem += ok ? c : '_';
  }
  if (stem.empty()) stem = "scene";
  return stem.substr(0, 64);
}

// Everything that shapes the bake must be hashed here: a setting left out would let a file baked
// with its old value still match. Fields are added one by one, so struct padding never enters the
// key. Build passes sanitised settings, so requests that sanitise to the same values share a file.
NavMeshCache::Key KeyOf(const NavGeometry& g, const NavBuildSettings& s) {
  NavHasher h;
  h.AddValue(kBakeVersion);
  h.AddValue(NavMeshCache::kVersion);
  h.AddVector(g.vertices);
  h.AddVector(g.triangles);
  h.AddVector(g.walkable);
  h.AddValue(g.obstacles.size());
  for (const NavFootprint& f : g.obstacles) {
    h.AddVector(f.outline);
    h.AddValue(f.minY);
    h.AddValue(f.maxY);
  }
  h.AddValue(s.agentRadius);
  h.AddValue(s.agentHeight);
  h.AddValue(s.agentMaxClimb);
  h.AddValue(s.agentMaxSlope);
  h.AddValue(s.cellSize);
  h.AddValue(s.cellHeight);
  h.AddValue(s.tileSize);
  return h.Digest();
}

std::string HexOf(const NavMeshCache::Key& key) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (uint64_t word : key) {
    // Goes from the highest four bits to the lowest, 16 digits a word with leading zeros kept, so
    // a key is always the 32 digits PruneStale counts on.
    for (int shift = 60; shift >= 0; shift -= 4)
      text += digits[(word >> shift) & 0xf];
  }
  return text;
}

// Deletes the other cache files of the same scene (older inputs) beside `keep`.
void PruneStale(const std::filesystem::path& keep, const std::string& stem) {
  std::error_code ec;
  const std::string prefix = stem + "-";
  for (const auto& entry : std::filesystem::directory_iterator(keep.parent_path(), ec)) {
    const std::filesystem::path& p = entry.path();
    const std::string name = p.filename().string();
    // rfind with position 0 tries only the start of the name, which makes it a prefix test.
    if (p == keep || p.extension() != kCacheExtension || name.rfind(prefix, 0) != 0) continue;
    // Only "<stem>-<32 hex digits>.navmesh": another scene whose stem starts alike is kept.
    if (name.size() != prefix.size() + 32 + std::string(kCacheExtension).size()) continue;
    std::filesystem::remove(p, ec);
  }
}

// The solid colliders of a static object without geometry sources of its own: boxes (and the
// box-shaped mesh colliders) as they are, their tops walkable; spheres and capsules as their
// bounding boxes, blocking only. Triggers and colliders riding a physics body are left out.
void AddStaticColliders(const GameObject& object, NavGeometry& geometry) {
  for (const Collider* c : object.GetComponents<Collider>()) {
    if (!c->enabled() || c->destroyRequested() || c->isTrigger() || c->attachedRigidbody()) {
      continue;
    }
    const CollisionShape shape = c->shape();
    // The frame holds only position and rotation; the extent comes from the shape, whose half size
    // is doubled into the full size that BoxTriangles takes.
    const Mat4 frame =
        glm::translate(Mat4(1), c->worldCenter()) * glm::mat4_cast(c->worldRotation());
    std::vector<Vec3> points;
    std::vector<int> indices;
    NavGeometry::BoxTriangles(frame, Vec3(0), shape.LocalHalfSize() * 2.0f, points, indices);
    if (!geometry.AddTriangles(points, indices, shape.kind == ShapeKind::Box)) {
      Log::Warning("navigation bake: ignoring a collider of non-finite size", c->ToText());
    }
  }
}

}  // namespace

NavigationWorld::NavigationWorld() = default;
NavigationWorld::~NavigationWorld() = default;

NavigationWorld* NavigationWorld::Find(Engine& engine) {
  return engine.GetService<NavigationWorld>();
}

void NavigationWorld::SceneLoaded(Scene& scene) {
  Bake(scene);
}

void NavigationWorld::SceneUnloading(Scene& scene) {
  // Unloading another scene leaves the mesh alone. After a Build that did not come from Bake,
  // bakedScene_ is null and no scene matches.
  if (&scene == bakedScene_) Clear();
}

// Agents and obstacles stay registered. The generation rises even when there was no mesh, so one
// successful Bake raises it by three (here twice, then in Install): compare it for change, do not
// count bakes with it.
void NavigationWorld::Clear() {
  mesh_.reset();
  bakedScene_ = nullptr;
  cacheFile_.clear();
  ++meshGeneration_;
}

NavBuildSettings NavigationWorld::SettingsOf(const SceneSettings& settings) {
  NavBuildSettings s;
  // Each default of NavBuildSettings is passed as the fallback for its own key.
  s.agentRadius = settings.Get("navigation", "agentRadius", s.agentRadius);
  s.agentHeight = settings.Get("navigation", "agentHeight", s.agentHeight);
  s.agentMaxClimb = settings.Get("navigation", "agentMaxClimb", s.agentMaxClimb);
  s.agentMaxSlope = settings.Get("navigation", "agentMaxSlope", s.agentMaxSlope);
  s.cellSize = settings.Get("navigation", "cellSize", s.cellSize);
  s.cellHeight = settings.Get("navigation", "cellHeight", s.cellHeight);
  s.tileSize = settings.Get("navigation", "tileSize", s.tileSize);
  std::vector<std::string> problems;
  s = s.Sanitized(&problems);
  for (const std::string& p : problems)
    Log::Warning(p);
  return s;
}

NavGeometry NavigationWorld::CollectGeometry(const Scene& scene) {
  NavGeometry geometry;
  for (const auto& object : scene.objects()) {
    // Comes before the static and active tests, so that an obstacle on a moving or inactive object
    // also gets ground of its own.
    for (NavMeshObstacle* obstacle : object->GetComponents<NavMeshObstacle>()) {
      geometry.obstacles.push_back(obstacle->Footprint());
    }
    if (!object->isStatic() || !object->activeInHierarchy()) continue;
    bool described = false;
    for (const auto& component : object->components()) {
      const auto* source = dynamic_cast<const NavGeometrySource*>(component.get());
      if (!source || !component->enabled() || component->destroyRequested()) continue;
      // Set before the triangles are accepted, so an object whose source gives malformed ones does
      // not fall back to its colliders. A disabled source does not count, and the colliders are
      // then used.
      described = true;
      std::vector<Vec3> points;
      std::vector<int> indices;
      source->CollectTriangles(points, indices);
      if (!geometry.AddTriangles(points, indices, source->walkableSurface())) {
        Log::Warning("navigation bake: ignoring malformed triangles", component->ToText());
      }
    }
    if (!described) AddStaticColliders(*object, geometry);
  }
  return geometry;
}

bool NavigationWorld::Bake(Scene& scene) {
  const NavGeometry geometry = CollectGeometry(scene);
  const NavBuildSettings settings = SettingsOf(scene.settings());
  Clear();
  bool ok = false;
  // Without triangles the old mesh is still gone and the result is false, but agents and obstacles
  // are registered all the same.
  if (geometry.triangleCount() > 0) {
    ok = Build(geometry, settings, scene.name());
    // Must follow Build, which calls Clear and so resets bakedScene_.
    if (ok) bakedScene_ = &scene;
  }
  // Agents and obstacles enabled before this service existed join now.
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (NavMeshAgent* agent : object->GetComponents<NavMeshAgent>()) {
      // Register ignores an agent or obstacle it already holds, so those that joined on being
      // enabled are not doubled.
      if (agent->enabled()) Register(*agent);
    }
    for (NavMeshObstacle* obstacle : object->GetComponents<NavMeshObstacle>()) {
      if (obstacle->enabled()) Register(*obstacle);
    }
  }
  return ok;
}

// Tries the cache file named by the key, and bakes when there is none or it is refused. On false
// no mesh is installed, since the old one is cleared first.
bool NavigationWorld::Build(const NavGeometry& geometry, const NavBuildSettings& requested,
                            const std::string& cacheName) {
  Clear();
  const NavBuildSettings settings = requested.Sanitized();
  const NavMeshCache::Key key = KeyOf(geometry, settings);
  const std::string stem = FileStem(cacheName);
  std::filesystem::path file;
  // An empty folder or name turns caching off; file then stays empty, which also skips the write
  // at the end.
  if (!cacheFolder_.empty() && !cacheName.empty()) {
    file = cacheFolder_ / (stem + "-" + HexOf(key) + kCacheExtension);
    NavMeshData data;
    std::string error;
    const NavMeshCache::ReadResult read = NavMeshCache::Read(file, key, data, error);
    if (read == NavMeshCache::ReadResult::Loaded &&
        NavMeshCache::MatchesBake(data, settings, error)) {
      if (std::unique_ptr<DetourMesh> mesh = DetourMesh::Create(data, error)) {
        Install(std::move(mesh), settings);
        cacheFile_ = file;
        ++cacheLoadCount_;
        Log::Info("navigation: loaded the mesh of '" + cacheName + "' from " + file.string());
        return true;
      }
    }
    // Reached with a file that failed Read, MatchesBake or DetourMesh::Create; error holds the
    // reason of whichever refused it. The file is removed now, so it does not linger if the bake
    // fails as well.
    if (read != NavMeshCache::ReadResult::Missing) {
      Log::Warning("navigation: cache file " + file.string() + " rejected (" + error +
                   "); baking again");
      std::error_code ec;
      std::filesystem::remove(file, ec);
    }
  }

  const auto started = std::chrono::steady_clock::now();
  NavMeshData data;
  std::string error;
  if (!NavMeshBuilder::Build(geometry, settings, data, error, workerThreads_)) {
    Log::Error("navigation: cannot bake '" + cacheName + "': " + error);
    return false;
  }
  // Counts a bake without walkable ground too. Such a bake is not cached, so the next Build for it
  // bakes again.
  ++bakeCount_;
  if (data.tiles.empty()) {
    Log::Warning("navigation: '" + cacheName + "' has no walkable ground");
    return false;
  }
  std::unique_ptr<DetourMesh> mesh = DetourMesh::Create(data, error);
  if (!mesh) {
    Log::Error("navigation: the bake of '" + cacheName + "' is unusable: " + error);
    return false;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Info("navigation: baked '" + cacheName + "' (" + std::to_string(mesh->tileCount()) +
            " tiles, " + std::to_string(mesh->polygonCount()) + " polygons) in " +
            std::to_string(static_cast<int>(ms)) + " ms");
  Install(std::move(mesh), settings);
  // The mesh is already in use, so a failed write costs only the cache file and Build still
  // succeeds. Older files are pruned only once the new one is written.
  if (!file.empty()) {
    if (NavMeshCache::Write(file, key, data, error)) {
      cacheFile_ = file;
      PruneStale(file, stem);
    } else {
      Log::Warning("navigation: cannot cache the mesh: " + error);
    }
  }
  return true;
}

// settings_ must be set before the refresh, which grows footprints by its radius and climb.
// Emptying the footprints and setting the dirty flag makes each one be worked out anew and sent to
// the new mesh, even where no obstacle has moved.
void NavigationWorld::Install(std::unique_ptr<DetourMesh> mesh, const NavBuildSettings& settings) {
  mesh_ = std::move(mesh);
  settings_ = settings;
  ++meshGeneration_;
  for (ObstacleEntry& e : obstacles_)
    e.footprint = NavFootprint{};
  obstaclesDirty_ = true;
  RefreshObstacles();
}

int NavigationWorld::polygonCount() const {
  return mesh_ ? mesh_->polygonCount() : 0;
}
int NavigationWorld::tileCount() const {
  return mesh_ ? mesh_->tileCount() : 0;
}
uint64_t NavigationWorld::pathSearchCount() const {
  return mesh_ ? mesh_->searchCount() : 0;
}

void NavigationWorld::NavigationStep(float dt) {
  // Obstacles come first, so agents advance over the current blocking. Dead references are dropped
  // next, because the loop follows each one unchecked.
  RefreshObstacles();
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
  // Agents do not run game code while they move, so the list cannot change under the loop.
  for (const Ref<NavMeshAgent>& agent : agents_)
    agent->Advance(*this, dt);
}

bool NavigationWorld::CalculatePath(Vec3 from, Vec3 to, NavPath& path) {
  // Reset before the mesh test, so a false result never leaves an earlier path behind; the other
  // queries treat hit the same way.
  path.Clear();
  if (!mesh_) return false;
  // Brings in obstacles moved or switched since the last step, so a query does not have to wait
  // for the next one.
  RefreshObstacles();
  return mesh_->CalculatePath(from, to, path);
}

bool NavigationWorld::SamplePosition(Vec3 point, float maxDistance, NavHit& hit) {
  hit = NavHit{};
  if (!mesh_) return false;
  RefreshObstacles();
  return mesh_->SamplePosition(point, maxDistance, hit);
}

bool NavigationWorld::Raycast(Vec3 from, Vec3 to, NavHit& hit) {
  hit = NavHit{};
  if (!mesh_) return false;
  RefreshObstacles();
  return mesh_->Raycast(from, to, hit);
}

void NavigationWorld::Register(NavMeshAgent& agent) {
  for (const Ref<NavMeshAgent>& a : agents_) {
    if (a.get() == &agent) return;
  }
  agents_.emplace_back(&agent);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& a) { return !a || a.get() == &agent; });
}

void NavigationWorld::Register(NavMeshObstacle& obstacle) {
  for (const ObstacleEntry& e : obstacles_) {
    if (e.obstacle.get() == &obstacle) return;
  }
  // The entry starts with an empty footprint and blocks nothing until the next refresh works out
  // the real one.
  obstacles_.push_back({Ref<NavMeshObstacle>(&obstacle), NavFootprint{}});
  obstaclesDirty_ = true;
}

void NavigationWorld::Unregister(NavMeshObstacle& obstacle) {
  const size_t before = obstacles_.size();
  std::erase_if(obstacles_, [&](const ObstacleEntry& e) {
    return !e.obstacle || e.obstacle.get() == &obstacle;
  });
  // Only a real removal sets the flag; the refresh then sends a list without that footprint.
  if (obstacles_.size() != before) obstaclesDirty_ = true;
}

void NavigationWorld::RefreshObstacles() {
  const size_t before = obstacles_.size();
  std::erase_if(obstacles_, [](const ObstacleEntry& e) { return !e.obstacle; });
  // A dropped entry counts as a change by itself, since its footprint must leave the mesh although
  // no remaining obstacle differs.
  bool changed = obstaclesDirty_ || obstacles_.size() != before;
  for (ObstacleEntry& e : obstacles_) {
    // Runs for every entry even once changed is true, because SetBlocked below takes all the
    // footprints and not just the changed ones.
    if (UpdateFootprint(e, obstaclesDirty_)) changed = true;
  }
  obstaclesDirty_ = false;
  // Without a mesh the flag is cleared and the footprints are kept up to date unused; nothing is
  // lost, as Install sets the flag again.
  if (!changed || !mesh_) return;
  std::vector<NavFootprint> footprints;
  for (const ObstacleEntry& e : obstacles_) {
    if (!e.footprint.empty()) footprints.push_back(e.footprint);
  }
  mesh_->SetBlocked(footprints);
  ++blockGeneration_;
}

// Returns true only if the entry's footprint differs afterwards. The obstacle is followed
// unchecked, so the caller must have dropped dead entries first.
bool NavigationWorld::UpdateFootprint(ObstacleEntry& e, bool settingsChanged) const {
  const NavMeshObstacle& o = *e.obstacle;
  const bool active = o.isActiveAndEnabled();
  // The count is read before the pose the footprint is worked out from.
  const uint64_t change = o.transform().worldChangeCount();
  // Pose and box matter only while the obstacle is active: one moved while inactive stays the
  // same, and its new place is picked up when the change of active state forces a fresh footprint.
  const bool same =
      e.seen && !settingsChanged && active == e.seenActive &&
      (!active || (change == e.seenChange && o.center == e.seenCenter && o.size == e.seenSize));
  if (same) return false;
  e.seen = true;
  e.seenActive = active;
  e.seenChange = change;
  e.seenCenter = o.center;
  e.seenSize = o.size;
  NavFootprint now = active ? o.Footprint().Expanded(settings_.agentRadius, settings_.agentMaxClimb)
                            : NavFootprint{};
  // A changed count with an equal footprint, as after a move there and back, does not cause
  // another SetBlocked.
  if (now == e.footprint) return false;
  e.footprint = std::move(now);
  return true;
}

// Returns a copy of the list as it stands, without the dead references that the next step will
// drop; it does not follow later changes.
std::vector<NavMeshAgent*> NavigationWorld::agents() const {
  std::vector<NavMeshAgent*> list;
  for (const Ref<NavMeshAgent>& a : agents_) {
    if (a) list.push_back(a.get());
  }
  return list;
}

}  // namespace sn
