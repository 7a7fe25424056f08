/*
 * Runs the phases of a frame, wakes, starts and destroys components, and swaps scenes. A component
 * that wakes goes into newBehaviours_, is merged into the per-hook lists before the next walk over
 * one of them, and gets frame hooks only after Start has run from startQueue_. Death takes two
 * steps: dead_ is set and the owning pointer moves to graveyard_ or deadComponents_, then FreeDead
 * drops the raw pointers and frees the memory. That gap lets hooks destroy things while lists are
 * being walked. Requests made with LoadScene wait for the frame's end.
 */
#include "platform/scene/Engine.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ReadFile.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneAssets.h"
#include "platform/scene/SceneLoader.h"

namespace sn {

namespace {
// The game's list is a few hundred bytes.
constexpr uint64_t kMaxSceneListBytes = 1 << 20;
// Rounds of an unload in which objects made by dying objects' hooks still wake.
constexpr int kMaxUnloadRounds = 8;
}  // namespace

// A delayed call. due is a moment on the clock that realtime selects, and done is set both when
// the call runs and when it is cancelled, so an entry is never erased while its own fn is
// executing.
struct Engine::Scheduled {
  Component* owner;
  std::function<void()> fn;
  double due;
  bool realtime;
  bool done = false;
};

// Held by unique_ptr so that its address stays put when routines_ grows during a Step. Stopping
// only sets the flag; RunRoutines erases the entry after its pass.
struct Engine::RoutineEntry {
  Component* owner;
  unsigned long long id;
  Routine routine;
  bool stopped = false;
};

// The graveyard is a Scene only for its object list. loadedScenes leaves it out, so the finders do
// not see what is in it.
Engine::Engine()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      graveyard_(std::make_unique<Scene>("Graveyard", -1)) {
  SceneLoader::RegisterTemplateLoader(assets_);
}

Engine::~Engine() {
  // Scenes go first so that components can still reach the services while they are destroyed.
  if (active_) UnloadScene(active_);
  // UnloadScene destroys the survivors but keeps this Scene object, because persistent_ is exempt
  // from the reset there.
  UnloadScene(persistent_);
  // Frees the buried objects while services_ is still filled, since component destructors may use
  // a service.
  FreeDead();
  routines_.clear();
  services_.clear();
}

// ---------------------------------------------------------------- the frame

void Engine::RunFrame(float unscaledDelta) {
  time_.BeginFrame(unscaledDelta);
  for (auto& s : services_)
    s->BeginFrame();
  // Starts run before physics so that a component gets Start before its first FixedUpdate. The
  // second call below catches those enabled during the physics steps, before Update.
  RunPendingStarts();
  RunPhysicsSteps();
  RunPendingStarts();
  ForEachRunnable(updaters_, [](Component& c) { c.Update(); });
  RunRoutines();
  RunInvokes();
  for (auto& s : services_)
    s->NavigationStep(time_.deltaTime());
  ForEachRunnable(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
  for (auto& s : services_)
    s->AfterLateUpdate();
  // Queued destruction comes before the scene change, and FreeDead after both, so one sweep frees
  // what either of them killed.
  ProcessDestroyQueue();
  ProcessSceneRequest();
  FreeDead();
  for (auto& s : services_)
    s->EndFrame();
}

void Engine::RunPhysicsSteps() {
  constexpr double kEpsilon = 1e-7;
  // The epsilon absorbs rounding: with a 0.02 s step, a backlog of 0.01999995 still counts as a
  // full step instead of slipping to the next frame.
  while (time_.physicsBacklog() >= Time::kFixedDeltaTime - kEpsilon) {
    time_.BeginPhysicsStep();
    ForEachRunnable(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
    // Two separate loops: each service has finished its step before any service delivers events,
    // so handlers see the state after the whole step.
    for (auto& s : services_)
      s->PhysicsStep(Time::kFixedDeltaTime);
    for (auto& s : services_)
      s->DeliverPhysicsEvents();
    time_.EndPhysicsStep();
  }
}

// Called only at the start of ForEachRunnable. Components woken by a hook wait in newBehaviours_,
// so the list being walked does not grow under the loop.
void Engine::MergeNewComponents() {
  if (newBehaviours_.empty()) return;
  const auto merge = [this](std::vector<Component*>& list, uint8_t hook) {
    const size_t before = list.size();
    for (Component* c : newBehaviours_) {
      if (!c->dead_ && (c->frameHooks_ & hook)) list.push_back(c);
    }
    if (list.size() == before) return;
    // Stability keeps the order of addition among equals. With orders 0 and 5 in the list, a new
    // component of order 0 is appended last and sorted to the middle, behind the older 0.
    std::stable_sort(list.begin(), list.end(), [](Component* a, Component* b) {
      return a->type().executionOrder() < b->type().executionOrder();
    });
  };
  merge(fixedUpdaters_, FrameHooks::kFixedUpdate);
  merge(updaters_, FrameHooks::kUpdate);
  merge(lateUpdaters_, FrameHooks::kLateUpdate);
  newBehaviours_.clear();
}

template <class Hook>
void Engine::ForEachRunnable(const std::vector<Component*>& list, Hook hook) {
  MergeNewComponents();
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Tested for each component just before its hook, because an earlier hook in the same walk may
    // have destroyed, disabled or switched off a later one. Dead ones can still be read here, as
    // their memory lasts until FreeDead.
    if (c->dead_ || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
    hook(*c);
  }
}

void Engine::RunPendingStarts() {
  // A Start may enable more components, which queue themselves again. Swapping the queue out keeps
  // this walk valid, and the outer loop runs until no new ones appear.
  while (!startQueue_.empty()) {
    std::vector<Component*> queue;
    queue.swap(startQueue_);
    for (Component* c : queue) {
      // Cleared even if the component is skipped below: one that is disabled by now keeps started_
      // false and can be queued again when it is next enabled.
      c->startQueued_ = false;
      if (c->dead_ || c->started_ || !c->isActiveAndEnabled()) continue;
      // Set before the call, so a component that switches itself off and on inside Start is not
      // queued for a second one.
      c->started_ = true;
      c->Start();
    }
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::Awaken(Component& c) {
  // A component joins the frame's lists when it first wakes, so objects that were built but
  // never activated (a failed load) leave nothing behind in them.
  c.awoken_ = true;
  // Listed before Awake runs, so a component that this Awake adds to an active object comes after
  // it in the order of addition.
  newBehaviours_.push_back(&c);
  c.Awake();
}

// On an inactive object nothing happens yet; OnActivated later finds awoken_ still false and wakes
// the component then.
void Engine::OnAttached(Component& c) {
  if (dynamic_cast<Transform*>(&c)) return;
  GameObject& object = *c.gameObject_;
  if (!object.activeInHierarchy_) return;
  Awaken(c);
  // Everything is checked again because Awake may have destroyed or disabled the component,
  // switched its object off, or already caused OnEnable.
  if (!c.dead_ && object.activeInHierarchy_ && c.enabled_ && !c.enableCalled_) {
    OnComponentEnabled(c);
  }
}

void Engine::OnActivated(GameObject& object) {
  // Walks by index and rereads the size, since an Awake may add components to this same object and
  // reallocate the vector.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.dead_ || dynamic_cast<Transform*>(&c)) continue;
    if (!c.awoken_) Awaken(c);
    if (!object.activeInHierarchy_) return;  // Awake switched the object off again
    if (c.enabled_ && !c.enableCalled_ && !c.dead_) OnComponentEnabled(c);
  }
}

// Stops routines even on components that were disabled, but leaves delayed calls pending:
// RunInvokes does not look at whether the owner is active.
void Engine::OnDeactivated(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.enableCalled_) {
      // Cleared before the hook, so disabling the component again from inside OnDisable does not
      // call it twice.
      c.enableCalled_ = false;
      c.OnDisable();
    }
    StopAllRoutines(c);
  }
}

void Engine::OnComponentEnabled(Component& c) {
  if (!c.gameObject_->activeInHierarchy_ || c.enableCalled_ || c.dead_) return;
  if (!c.awoken_) Awaken(c);
  c.enableCalled_ = true;
  c.OnEnable();
  // Start is queued rather than called, and only until it has run once; later enablings bring
  // OnEnable alone.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(&c);
  }
}

// Unlike switching off the object, disabling a single component lets its routines go on.
void Engine::OnComponentDisabled(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void Engine::ActivateTree(GameObject& root) {
  if (unloadOverrun_ && root.scene_ == unloading_) return;
  const GameObject* p = root.parent();
  // A tree without a parent counts as under an active one. Below an inactive parent it stays
  // asleep until that parent is switched on.
  root.UpdateActiveInHierarchy(!p || p->activeInHierarchy());
}

// ---------------------------------------------------------------- routines and delayed calls

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (owner.dead_ || !owner.gameObject_->activeInHierarchy_) {
    Log::Error("Routine not started: the object '" + owner.name() + "' is inactive");
    return {};
  }
  auto entry =
      std::make_unique<RoutineEntry>(RoutineEntry{&owner, nextRoutineId_++, std::move(routine)});
  RoutineEntry* raw = entry.get();
  routines_.push_back(std::move(entry));
  // The entry is already stored, so a stop issued during Begin finds it. A child routine gets its
  // own entry and id under the same owner, which may reallocate routines_; raw still points to the
  // entry.
  raw->routine.Begin(time_,
                     [this, &owner](Routine child) { StartRoutine(owner, std::move(child)); });
  return RoutineHandle{raw->id};
}

void Engine::StopRoutine(Component& owner, RoutineHandle handle) {
  for (auto& e : routines_) {
    if (e->owner == &owner && e->id == handle.id) e->stopped = true;
  }
}

void Engine::StopAllRoutines(const Component& owner) {
  for (auto& e : routines_) {
    if (e->owner == &owner) e->stopped = true;
  }
}

void Engine::RunRoutines() {
  // The count is fixed first: a routine started during this pass takes its first Step in the next
  // frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->stopped || e->routine.finished()) continue;
    e->routine.Step(time_);
  }
  std::erase_if(routines_, [](const auto& e) { return e->stopped || e->routine.finished(); });
}

void Engine::Invoke(Component& owner, std::function<void()> fn, float delay, bool realtime) {
  // At time 10.0 a delay of 0.5 gives due 10.5. A zero delay requested in Update is due in the
  // same frame, because delayed calls run after Update.
  const double now = realtime ? time_.unscaledTime() : time_.time();
  invokes_.push_back(
      std::make_unique<Scheduled>(Scheduled{&owner, std::move(fn), now + delay, realtime}));
}

void Engine::CancelInvokes(const Component& owner) {
  for (auto& s : invokes_) {
    if (s->owner == &owner) s->done = true;
  }
}

void Engine::RunInvokes() {
  // Due entries are gathered first because a call may add to invokes_. What it adds waits for the
  // next frame, even with zero delay, so a call that reschedules itself cannot loop here.
  std::vector<Scheduled*> due;
  for (auto& s : invokes_) {
    const double now = s->realtime ? time_.unscaledTime() : time_.time();
    if (!s->done && now >= s->due) due.push_back(s.get());
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Scheduled* a, const Scheduled* b) { return a->due < b->due; });
  for (Scheduled* s : due) {
    // Checked again because an earlier call in this batch may have cancelled this one or destroyed
    // its owner.
    if (s->done || s->owner->dead_) continue;
    s->done = true;
    s->fn();
  }
  std::erase_if(invokes_, [](const auto& s) { return s->done; });
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(GameObject& object) {
  if (object.dead_ || object.destroyRequested_) return;
  object.destroyRequested_ = true;
  // Queued as a Ref and not a raw pointer, so ProcessDestroyQueue can test whether the target
  // still exists.
  destroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("A Transform cannot be destroyed; destroy its object instead", component.ToText());
    return;
  }
  if (component.dead_ || component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyComponents_.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) {
  DestroyObjectNow(object);
}

void Engine::DestroyImmediate(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Destroy(component);  // logs the error
    return;
  }
  DestroyComponentNow(component);
}

void Engine::ProcessDestroyQueue() {
  // OnDisable and OnDestroy may request more destruction; the swaps keep each walk valid and the
  // loop repeats until both queues stay empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (auto& c : components) {
      if (Component* p = c.get()) DestroyComponentNow(*p);
    }
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (auto& o : objects) {
      if (GameObject* p = o.get()) DestroyObjectNow(*p);
    }
  }
}

namespace {

// The object and everything below it, parents before children.
std::vector<GameObject*> Subtree(GameObject& root) {
  std::vector<GameObject*> subtree{&root};
  // The list serves as its own queue while it grows: a root R with children A and B, and C below
  // A, gives R, A, B, C.
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (size_t k = 0; k < subtree[i]->childCount(); ++k)
      subtree.push_back(&subtree[i]->child(k));
  }
  return subtree;
}

}  // namespace

// Routines and delayed calls end after OnDisable, so those the hook itself starts are stopped too.
// A second call finds enableCalled_ false and repeats no hook.
void Engine::Retire(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  StopAllRoutines(c);
  CancelInvokes(c);
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.dead_) return;
  Retire(c);
  if (c.awoken_) c.OnDestroy();
  c.dead_ = true;
  NoteStructureChange();
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Moved, not freed: the component's own code may be on the stack, and the frame lists still
    // hold its raw pointer until FreeDead.
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
  }
}

void Engine::DestroyObjectNow(GameObject& object) {
  if (object.dead_) return;
  const std::vector<GameObject*> subtree = Subtree(object);
  // The whole subtree gets OnDisable before any of it gets OnDestroy. Components that never woke
  // get neither OnDestroy nor OnDisable but are still marked dead.
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i)
      Retire(*o->components_[i]);
  }
  for (GameObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.dead_) continue;
      if (c.awoken_ && !dynamic_cast<Transform*>(&c)) c.OnDestroy();
      c.dead_ = true;
    }
    o->dead_ = true;
    o->activeInHierarchy_ = false;
  }
  NoteStructureChange();
  // Only the top is cut from its living parent; links inside the dead subtree stay as they are.
  if (object.transform().parent()) object.transform().Link(nullptr);
  for (GameObject* o : subtree)
    Bury(*o);
}

void Engine::Bury(GameObject& object) {
  auto& list = object.scene_->objects_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == list.end()) return;
  graveyard_->objects_.push_back(std::move(*it));
  list.erase(it);
  // Must no longer point to the old scene, which UnloadScene may free before this object.
  object.scene_ = graveyard_.get();
}

// The raw-pointer lists are swept first because their tests read dead_ from the components;
// freeing the owners earlier would leave those reads dangling. Must not run while a component's
// code is on the stack.
void Engine::FreeDead() {
  const auto isDead = [](Component* c) { return c->dead_; };
  std::erase_if(fixedUpdaters_, isDead);
  std::erase_if(updaters_, isDead);
  std::erase_if(lateUpdaters_, isDead);
  std::erase_if(newBehaviours_, isDead);
  std::erase_if(startQueue_, isDead);
  std::erase_if(routines_, [](const auto& e) { return e->owner->dead_; });
  std::erase_if(invokes_, [](const auto& s) { return s->owner->dead_; });
  graveyard_->objects_.clear();
  deadComponents_.clear();
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadSceneList(const std::string& path) {
  const auto full = assets_.Resolve(path);
  std::string error;
  const auto text = full.empty() ? std::nullopt : ReadFileText(full, kMaxSceneListBytes, error);
  if (!text) {
    Log::Error("Cannot read the scene list " + path + (error.empty() ? "" : " (" + error + ")"));
    return false;
  }
  const std::optional<nlohmann::json> json = JsonText::Parse(*text, path, error);
  if (!json) {
    Log::Error("The scene list is not valid: " + error);
    return false;
  }
  try {
    // Filled aside and moved in at the end, so a missing key or a wrong type, which throws, leaves
    // the previous list in place.
    std::vector<SceneEntry> list;
    for (const auto& entry : json->at("scenes")) {
      list.push_back({entry.at("name").get<std::string>(), entry.at("file").get<std::string>()});
    }
    sceneList_ = std::move(list);
    return true;
  } catch (const nlohmann::json::exception& e) {
    Log::Error("The scene list " + path + " is not valid: " + e.what());
    return false;
  }
}

int Engine::IndexOfScene(const std::string& name) const {
  for (size_t i = 0; i < sceneList_.size(); ++i) {
    if (sceneList_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Engine::LoadScene(const std::string& name) {
  const int index = IndexOfScene(name);
  if (index < 0) {
    Log::Error("Scene '" + name + "' is not in the scene list");
    return;
  }
  // Only recorded here; with several requests in one frame the last valid one wins.
  pendingSceneIndex_ = index;
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
    Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the scene list");
    return;
  }
  pendingSceneIndex_ = buildIndex;
}

void Engine::ProcessSceneRequest() {
  if (pendingSceneIndex_ < 0) return;
  const int index = pendingSceneIndex_;
  // Cleared before loading, so a LoadScene call from an Awake in the new scene is kept for the
  // next frame.
  pendingSceneIndex_ = -1;
  atFrameEnd_ = true;
  LoadSceneNow(index);
  atFrameEnd_ = false;
}

bool Engine::LoadSceneNow(const std::string& name) {
  const int index = IndexOfScene(name);
  if (index < 0) {
    lastLoadError_ = "Scene '" + name + "' is not in the scene list";
    Log::Error(lastLoadError_);
    return false;
  }
  return LoadSceneNow(index);
}

bool Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
    lastLoadError_ = "Scene index " + std::to_string(buildIndex) + " is not in the scene list";
    Log::Error(lastLoadError_);
    return false;
  }
  const SceneEntry& entry = sceneList_[static_cast<size_t>(buildIndex)];
  return LoadSceneFile(entry.file, entry.name, buildIndex);
}

bool Engine::LoadSceneFile(const std::string& path, const std::string& name, int buildIndex) {
  std::string error;
  SceneAssets assets;
  // The new scene is built completely before the active one is touched, which is why a failed load
  // changes nothing.
  std::unique_ptr<Scene> scene = SceneLoader::Load(*this, path, name, buildIndex, assets, error);
  if (!scene) {
    lastLoadError_ = error;
    Log::Error(error);
    return false;
  }
  if (unloading_) {
    lastLoadError_ = "Scene '" + name + "' not loaded: a scene is unloading";
    Log::Error(lastLoadError_);
    return false;
  }
  lastLoadError_.clear();
  // The scene left behind, and what only it held, go before the new scene's assets load: the
  // two scenes' pictures are never held at once, and what both use stays loaded.
  assets.HoldLoaded(assets_);
  if (active_) LeaveActiveScene();
  assets.Load(assets_, path);
  if (!InstallScene(std::move(scene))) return false;
  Log::Info("Loaded scene '" + name + "'");
  Log::Info("assets held: " + assets_.MemoryReport());
  return true;
}

Scene& Engine::CreateEmptyScene(const std::string& name) {
  if (unloading_) {
    // Replacing the scene would free it under the loop that is tearing it down.
    Log::Error("Scene '" + name + "' not created: a scene is unloading");
    return SceneForNewObjects();
  }
  if (active_) UnloadScene(active_);
  InstallScene(std::make_unique<Scene>(name, -1));
  return *active_;
}

bool Engine::InstallScene(std::unique_ptr<Scene> scene) {
  // Set before the roots wake, so objects their Awake creates without naming a scene land in the
  // new one. Services hear of the scene only after that.
  active_ = std::move(scene);
  time_.MarkLevelLoad();
  for (GameObject* root : active_->roots()) {
    if (!root->dead_) ActivateTree(*root);
  }
  for (auto& s : services_)
    s->SceneLoaded(*active_);
  return true;
}

void Engine::LeaveActiveScene() {
  UnloadScene(active_);
  // At the frame's end no component is running, so the objects just destroyed can be freed now,
  // and their hold on assets with them; a load called from a component leaves them to the end.
  if (atFrameEnd_) FreeDead();
  assets_.ReleaseUnused();
  for (auto& s : services_)
    s->SceneUnloaded();
}

void Engine::UnloadScene(std::unique_ptr<Scene>& scene) {
  if (!scene || unloading_) return;
  for (auto& s : services_)
    s->SceneUnloading(*scene);
  // While this is set, loading or creating a scene and moving objects to the survivors are
  // refused.
  unloading_ = scene.get();
  DestroyEveryObject(*scene);
  unloading_ = nullptr;
  // Objects destroyed above now live in the graveyard; the scene itself can go.
  if (scene.get() != persistent_.get()) {
    scene.reset();
  }
}

// The hooks of dying objects may make objects in the same scene (a find-or-create singleton);
// those die with it in the next round, so the scene never frees an object the frame's lists
// still hold. Past the last round new objects stay asleep: their round runs no hooks and ends it.
void Engine::DestroyEveryObject(Scene& scene) {
  for (int round = 0;; ++round) {
    std::vector<GameObject*> tops;
    for (const auto& o : scene.objects_) {
      // An object whose parent is already dead also counts as a top: hooks may have attached it
      // after the subtree was listed.
      const GameObject* parent = o->parent();
      if (!o->dead_ && (!parent || parent->dead_)) tops.push_back(o.get());
    }
    if (tops.empty()) break;
    // Take a singleton that remakes itself whenever it dies. Copies made in rounds 0 to 7 wake;
    // round 8 raises the flag first, so the copy made there stays asleep, round 9 destroys it
    // without hooks, and round 10 finds nothing.
    if (round == kMaxUnloadRounds) {
      Log::Error("Scene '" + scene.name() +
                 "': its objects kept making objects while it unloaded; the last ones never woke");
      unloadOverrun_ = true;
    }
    for (GameObject* top : tops)
      DestroyObjectNow(*top);
  }
  unloadOverrun_ = false;
}

Scene& Engine::SceneForNewObjects() {
  if (active_) return *active_;
  // Reached when the survivors unload at shutdown, after active_ has been reset; creating a scene
  // then would leave it behind.
  if (unloading_) return *unloading_;
  return CreateEmptyScene("Untitled");
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> scenes;
  if (active_) scenes.push_back(active_.get());
  scenes.push_back(persistent_.get());
  return scenes;
}

// ---------------------------------------------------------------- objects

GameObject& Engine::NewObject(const std::string& name, Scene& scene, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, scene, name);
  GameObject& ref = *object;
  scene.objects_.push_back(std::move(object));
  if (parent) ref.transform().Link(&parent->transform());
  return ref;
}

// Marks everything dead only so the two lists can be swept before the scene is freed on return.
void Engine::DiscardScene(std::unique_ptr<Scene> scene) {
  for (const auto& o : scene->objects_) {
    o->dead_ = true;
    for (const auto& c : o->components_)
      c->dead_ = true;
  }
  const auto isDead = [](Component* c) { return c->dead_; };
  std::erase_if(newBehaviours_, isDead);
  std::erase_if(startQueue_, isDead);
}

// The objects keep their addresses, as only the owning pointers move. The two scenes must differ,
// since appending to the list being walked would invalidate the loop.
void Engine::AdoptObjects(Scene& from, Scene& to, GameObject* parent) {
  for (auto& o : from.objects_) {
    o->scene_ = &to;
    if (parent && !o->parent()) o->transform().Link(&parent->transform());
    to.objects_.push_back(std::move(o));
  }
  from.objects_.clear();
}

GameObject& Engine::CreateObject(const std::string& name) {
  return CreateObject(name, SceneForNewObjects());
}

GameObject& Engine::CreateObject(const std::string& name, Scene& scene) {
  GameObject& object = NewObject(name, scene, nullptr);
  ActivateTree(object);
  return object;
}

GameObject* Engine::Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, Quat rotation,
                                Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : SceneForNewObjects();
  std::string error;
  GameObject* object = SceneLoader::Instantiate(*this, objectTemplate, scene,
                                                parent ? &parent->gameObject() : nullptr, error);
  if (!object) {
    Log::Error(error);
    return nullptr;
  }
  // Placed before activation, so Awake and OnEnable already see the final position and rotation.
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  ActivateTree(*object);
  return object;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Climbs to the top first: passing a child moves its whole tree, so parent and child do not end
  // up in different scenes.
  GameObject* root = &object;
  while (root->parent())
    root = root->parent();
  if (&root->scene() == persistent_.get() || root->dead_) return;
  if (&root->scene() == unloading_) {
    Log::Warning("'" + root->name() +
                     "' cannot survive scene loads: its scene is unloading, and it goes with it",
                 root->ToText());
    return;
  }
  for (GameObject* o : Subtree(*root)) {
    auto& list = o->scene_->objects_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == o; });
    if (it == list.end()) continue;
    persistent_->objects_.push_back(std::move(*it));
    list.erase(it);
    o->scene_ = persistent_.get();
  }
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> all;
  for (Scene* scene : loadedScenes()) {
    for (const auto& o : scene->objects_) {
      if (!o->dead_) all.push_back(o.get());
    }
  }
  return all;
}

GameObject* Engine::Find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') == std::string::npos) {
    for (GameObject* o : AllObjects()) {
      if (o->activeInHierarchy() && o->name() == nameOrPath) return o;
    }
    return nullptr;
  }
  std::string path = nameOrPath;
  // "/Root/Child/Leaf" and "Root/Child/Leaf" are equal: the root name is "Root" and its transform
  // searches for "Child/Leaf". If that fails or the match is inactive, the next root of the same
  // name is tried.
  if (path.front() == '/') path.erase(0, 1);
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (Scene* scene : loadedScenes()) {
    for (GameObject* root : scene->roots()) {
      if (root->dead_ || root->name() != rootName) continue;
      Transform* t = slash == std::string::npos ? &root->transform()
                                                : root->transform().Find(path.substr(slash + 1));
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
  }
  return nullptr;
}

// Collects all living objects on each call, so the cost grows with the scenes; the active scene is
// searched before the survivors.
GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (GameObject* o : AllObjects()) {
    if (o->activeInHierarchy() && o->tag() == tag) return o;
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  for (GameObject* o : AllObjects()) {
    if (o->activeInHierarchy() && o->tag() == tag) found.push_back(o);
  }
  return found;
}

}  // namespace sn
