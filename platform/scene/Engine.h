#pragma once
// Engine: the frame loop, the loaded scenes and the services. Map of this service:
// - owns Time, the engine Random, the component TypeRegistry, the AssetCache and the services;
// - owns the loaded scenes: the active scene and the survivors' scene ("DontDestroyOnLoad");
// - runs one frame per RunFrame call, in the phases documented in docs/engine.md:
//     1 services' BeginFrame (device input, UI events)
//     2 physics steps due (0.02 s of scaled time each; none at time scale 0): components'
//       FixedUpdate, services' PhysicsStep, services' DeliverPhysicsEvents (triggers)
//     3 components' Update, then due timed routines, then due delayed calls
//     4 services' NavigationStep(scaled frame time)
//     5 components' LateUpdate (by execution order; the input registry last), AfterLateUpdate
//     6 deferred destruction, then a requested scene load, then services' EndFrame (drawing)
//   Within a phase components run by execution order, then by the order they were added.
// Backends: none of its own; services bring theirs. Depends on platform/core only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/AssetCache.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Service.h"
#include "platform/scene/TypeRegistry.h"

namespace sn {

class ObjectTemplate;

/// One entry of the ordered scene list.
struct SceneEntry {
  std::string name;
  std::string file;  ///< relative to the assets folder
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Random& random() { return random_; }
  TypeRegistry& types() { return types_; }
  AssetCache& assets() { return assets_; }

  // ---- Services
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_.push_back(std::move(service));
    return ref;
  }
  /// The first service of type T, or nullptr.
  template <class T>
  T* GetService() const {
    for (const auto& s : services_) {
      if (T* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  // ---- The frame
  /// Runs one frame of `unscaledDelta` seconds.
  void RunFrame(float unscaledDelta);
  /// Set by Quit(); the app's loop ends after the frame.
  bool quitRequested() const { return quitRequested_; }
  void Quit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  int exitCode() const { return exitCode_; }

  // ---- Scenes
  void SetSceneList(std::vector<SceneEntry> scenes) { sceneList_ = std::move(scenes); }
  const std::vector<SceneEntry>& sceneList() const { return sceneList_; }
  /// Reads the ordered scene list from a JSON file under the assets folder
  /// ({"scenes": [{"name": ..., "file": ...}, ...]}); false (and an error logged) on failure.
  bool LoadSceneList(const std::string& path);
  /// Requests a load by name or by index; it takes effect at the end of the frame. Unknown names
  /// and indices log an error and change nothing.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  /// Loads a scene now (before the first frame, or in tests). Returns false and logs the error
  /// when the file does not load; the scenes loaded before stay as they were.
  bool LoadSceneNow(const std::string& name);
  bool LoadSceneNow(int buildIndex);
  /// Loads a scene file that need not be in the scene list.
  bool LoadSceneFile(const std::string& path, const std::string& name, int buildIndex = -1);
  /// Replaces the active scene with an empty one (for scenes built in code).
  Scene& CreateEmptyScene(const std::string& name);
  /// The active scene (never null once a scene has been loaded or created).
  Scene* activeScene() const { return active_.get(); }
  /// The survivors' scene, holding objects marked with DontDestroyOnLoad.
  Scene& persistentScene() { return *persistent_; }
  /// Loaded scenes: the active scene, then the survivors'.
  std::vector<Scene*> loadedScenes() const;
  /// The last error of a scene load (empty when the last load worked).
  const std::string& lastLoadError() const { return lastLoadError_; }

  // ---- Objects
  /// A new active object at the root of the active scene.
  GameObject& CreateObject(const std::string& name);
  GameObject& CreateObject(const std::string& name, Scene& scene);
  /// An object made from a template, placed at a world position and rotation.
  GameObject* Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  /// Moves a root object (and its children) into the survivors' scene. Refused, with a
  /// warning, for an object of a scene that is unloading: it dies with that scene.
  void DontDestroyOnLoad(GameObject& object);
  /// Destroys at the end of the frame (children go with their parent).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Destroys at once: OnDisable and OnDestroy run now; memory is freed at the end of the frame.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  // ---- Finding (active objects only, in the loaded scenes, in creation order)
  /// By name, or by path "Root/Child" from a root.
  GameObject* Find(const std::string& nameOrPath) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  /// Every object of the loaded scenes, active or not.
  std::vector<GameObject*> AllObjects() const;

  /// Grows whenever the object tree may have changed shape: an object re-parented, switched on
  /// or off or destroyed, a component added, destroyed, enabled or disabled. A copy kept with
  /// something worked out from the tree tells whether that is still current.
  uint64_t structureChangeCount() const { return structureChangeCount_; }

  // ---- Used by GameObject, Component and the scene loader
  void NoteStructureChange() { ++structureChangeCount_; }
  void OnAttached(Component& component);
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void OnComponentEnabled(Component& component);
  void OnComponentDisabled(Component& component);
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(Component& owner, RoutineHandle handle);
  void StopAllRoutines(const Component& owner);
  void Invoke(Component& owner, std::function<void()> fn, float delay, bool realtime);
  void CancelInvokes(const Component& owner);
  /// Awakens a freshly built object tree (loader and Instantiate): Awake and OnEnable for every
  /// component on active objects, in depth-first order.
  void ActivateTree(GameObject& root);
  /// A new object that is not activated yet (builders activate the finished tree).
  GameObject& NewObject(const std::string& name, Scene& scene, GameObject* parent);
  /// Frees a scene whose build failed; none of its components ever ran.
  void DiscardScene(std::unique_ptr<Scene> scene);
  /// Moves every object of `from` into `to`, its roots under `parent` (or at the root).
  void AdoptObjects(Scene& from, Scene& to, GameObject* parent);

 private:
  struct Scheduled;
  struct RoutineEntry;
  void Awaken(Component& component);
  void RunPendingStarts();
  void RunPhysicsSteps();
  template <class Hook>
  void ForEachRunnable(const std::vector<Component*>& list, Hook hook);
  void MergeNewComponents();
  void RunRoutines();
  void RunInvokes();
  void ProcessDestroyQueue();
  void ProcessSceneRequest();
  void DestroyObjectNow(GameObject& object);
  /// OnDisable if enabled, and the end of its routines and delayed calls.
  void Retire(Component& component);
  void DestroyComponentNow(Component& component);
  void Bury(GameObject& object);
  void FreeDead();
  /// Unloads the active scene for the next one, then lets go of the assets nothing holds now.
  void LeaveActiveScene();
  void UnloadScene(std::unique_ptr<Scene>& scene);
  void DestroyEveryObject(Scene& scene);
  /// Where objects made without a scene go: the active scene, or at shutdown the unloading one.
  Scene& SceneForNewObjects();
  bool InstallScene(std::unique_ptr<Scene> scene);
  int IndexOfScene(const std::string& name) const;

  Time time_;
  Random random_;
  TypeRegistry types_;
  AssetCache assets_;
  std::vector<std::unique_ptr<Service>> services_;
  std::vector<SceneEntry> sceneList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> graveyard_;  // objects destroyed at once, freed at frame end

  // The components whose class defines each frame hook, by execution order.
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> newBehaviours_;  // every non-Transform component woken since
  std::vector<Component*> startQueue_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<Scheduled>> invokes_;
  unsigned long long nextRoutineId_ = 1;
  int pendingSceneIndex_ = -1;
  bool atFrameEnd_ = false;     // a requested load runs: no component's code is on the stack
  Scene* unloading_ = nullptr;  // the scene being torn down, if any
  bool unloadOverrun_ = false;  // its objects kept making objects: new ones there stay asleep
  uint64_t structureChangeCount_ = 0;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  std::string lastLoadError_;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (GameObject* o : AllObjects()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) {
      if (includeInactive || t->enabled()) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (GameObject* o : AllObjects()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (T* t : o->GetComponents<T>()) {
      if (includeInactive || t->enabled()) found.push_back(t);
    }
  }
  return found;
}

}  // namespace sn
