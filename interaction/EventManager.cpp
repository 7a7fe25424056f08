/*
 * Routes named events to scene objects and callbacks, either at once or through a queue emptied by
 * an Updater. Instance creates the manager and ties its pump to the given engine. The pump takes
 * queued events one by one and sends each through TriggerEvent, the same path that direct calls
 * use. The listener tables and the deferred log lines have separate mutexes, and neither is held
 * while a listener runs or a line is written.
 */
#include "interaction/EventManager.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>

#include "interaction/IEventReceiver.h"
#include "interaction/Updater.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {

namespace {

// Holding the pointer in a function-local static creates it on first use and lets DestroyInstance
// empty it, after which Instance can fill it again.
std::unique_ptr<EventManager>& TheManager() {
  static std::unique_ptr<EventManager> manager;
  return manager;
}

// Refusals from other threads kept for the next pump; beyond this many they are dropped.
constexpr size_t kMaxDeferredLines = 256;

template <class List, class Listener>
bool Contains(const List& list, const Listener& listener) {
  return std::find(list.begin(), list.end(), listener) != list.end();
}

// Asks every event receiver on the object to handle the event; components added or removed by
// a receiver meanwhile are not visited.
void SendToObject(GameObject& object, const std::string& eventName, const EventData& data) {
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components())
    components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    // The reference is resolved only now, because an earlier receiver may have removed this
    // component; one merely marked for destruction is passed over as well.
    if (!c || c->destroyRequested()) continue;
    if (auto* receiver = dynamic_cast<IEventReceiver*>(c)) receiver->ReceiveEvent(eventName, data);
  }
}

}  // namespace

// The constructing thread counts as the main thread from here on, so the first Instance call has
// to come from there.
EventManager::EventManager() : mainThread_(std::this_thread::get_id()) {}

EventManager::~EventManager() {
  // The updater may outlive the manager in its engine: it must not call into a freed manager.
  if (Updater* updater = updater_.get()) updater->SetUpdateMethod(nullptr, updater->Period());
}

EventManager& EventManager::Instance(Engine& engine) {
  std::unique_ptr<EventManager>& manager = TheManager();
  if (!manager) manager = std::make_unique<EventManager>();
  manager->EnsurePump(engine);
  return *manager;
}

EventManager* EventManager::Existing() {
  return TheManager().get();
}

// Resetting the pointer runs the destructor, which also takes the pump callback out of an updater
// that still exists.
void EventManager::DestroyInstance() {
  TheManager().reset();
}

void EventManager::EnsurePump(Engine& engine) {
  // Repeated calls for the same engine end here, which makes it cheap for Instance to check each
  // time. The reference tests false once its updater is gone, and a new one is then made.
  if (updater_ && &updater_->engine() == &engine) return;
  // One pump at a time: the updater of an engine that is still around stops pumping.
  if (Updater* old = updater_.get()) old->SetUpdateMethod(nullptr, old->Period());
  Engine* pumpEngine = &engine;
  // The callback captures the manager and the engine by raw pointer, which is why the destructor
  // has to clear it. Period 0 makes the updater run it in every Update.
  updater_ = &Updater::CreateUpdater(
      engine, [this, pumpEngine] { ProcessQueue(*pumpEngine); }, kUpdaterName, 0);
}

bool EventManager::AddListener(GameObject* listener, const std::string& eventName) {
  if (!listener) {
    Log::Info("Event Manager: AddListener failed due to no listener or event name specified.");
    return false;
  }
  std::lock_guard lock(tablesMutex_);
  // Indexing creates the list for a name on its first subscription. Appending at the end is what
  // gives delivery its subscription order.
  ObjectList& list = objectListeners_[eventName];
  if (Contains(list, listener)) {
    Log::Info("Event Manager: Listener: GameObject is already in list for event: " + eventName);
    return false;
  }
  list.emplace_back(listener);
  return true;
}

bool EventManager::AddListener(const EventHandler& listener, const std::string& eventName) {
  if (!listener) {
    Log::Info("Event Manager: AddListener failed due to no listener or event name specified.");
    return false;
  }
  std::lock_guard lock(tablesMutex_);
  HandlerList& list = handlerListeners_[eventName];
  // Handlers compare by shared state, so a copy of a listed handler is refused, while a second
  // handler built from the same function is accepted.
  if (Contains(list, listener)) {
    Log::Info("Event Manager: Listener: EventHandler is already in list for event: " + eventName);
    return false;
  }
  list.push_back(listener);
  return true;
}

bool EventManager::DetachListener(GameObject* listener, const std::string& eventName) {
  std::lock_guard lock(tablesMutex_);
  const auto entry = objectListeners_.find(eventName);
  if (!listener || entry == objectListeners_.end()) return false;
  // Only the listener is removed; the name keeps its entry in the table even when its list becomes
  // empty.
  return std::erase(entry->second, Ref<GameObject>(listener)) > 0;
}

bool EventManager::DetachListener(const EventHandler& listener, const std::string& eventName) {
  std::lock_guard lock(tablesMutex_);
  const auto entry = handlerListeners_.find(eventName);
  if (!listener || entry == handlerListeners_.end()) return false;
  return std::erase(entry->second, listener) > 0;
}

void EventManager::DetachListeners(const std::string& eventName) {
  std::lock_guard lock(tablesMutex_);
  objectListeners_.erase(eventName);
  handlerListeners_.erase(eventName);
}

bool EventManager::HasListeners(const std::string& eventName) const {
  std::lock_guard lock(tablesMutex_);
  return objectListeners_.contains(eventName) || handlerListeners_.contains(eventName);
}

// Called before each delivery to see whether an earlier listener has detached this one. It takes
// the tables lock itself, so the caller must not hold it.
bool EventManager::StillListening(const std::string& eventName, const GameObject* listener) const {
  std::lock_guard lock(tablesMutex_);
  const auto entry = objectListeners_.find(eventName);
  return entry != objectListeners_.end() && Contains(entry->second, listener);
}

bool EventManager::StillListening(const std::string& eventName,
                                  const EventHandler& listener) const {
  std::lock_guard lock(tablesMutex_);
  const auto entry = handlerListeners_.find(eventName);
  return entry != handlerListeners_.end() && Contains(entry->second, listener);
}

bool EventManager::DeliverToObjects(const std::string& eventName, const EventData& data) {
  ObjectList listeners;
  {
    // The lock covers only the lookup and the copy. The mutex is not recursive, so a listener that
    // subscribes or detaches while it was held would lock it twice on one thread.
    std::lock_guard lock(tablesMutex_);
    const auto entry = objectListeners_.find(eventName);
    if (entry == objectListeners_.end()) return false;
    listeners = entry->second;
  }
  for (const Ref<GameObject>& ref : listeners) {
    GameObject* object = ref.get();  // a destroyed listener stays listed until detached
    if (!object || !StillListening(eventName, object)) continue;
    Log::Info("Trigger event " + eventName + " at " + object->name());
    SendToObject(*object, eventName, data);
  }
  // Reports that the name has an entry, not that a listener was actually called.
  return true;
}

bool EventManager::DeliverToHandlers(const std::string& eventName, const EventData& data) {
  HandlerList listeners;
  {
    std::lock_guard lock(tablesMutex_);
    const auto entry = handlerListeners_.find(eventName);
    if (entry == handlerListeners_.end()) return false;
    listeners = entry->second;
  }
  for (const EventHandler& handler : listeners) {
    // The owner is checked first, so a handler whose owner is gone is passed over without a log
    // line.
    if (!handler.alive() || !StillListening(eventName, handler)) continue;
    Log::Info("Trigger event " + eventName + " at " + handler.ToText());
    handler(data);
  }
  return true;
}

bool EventManager::TriggerEvent(const std::string& eventName, const EventData& data) {
  const bool toObjects = DeliverToObjects(eventName, data);
  // DeliverToHandlers stands on the left so that it runs even when objects have already received
  // the event; with the operands swapped, || would skip the callbacks.
  if (DeliverToHandlers(eventName, data) || toObjects) return true;
  Log::Info("Event Manager: Event \"" + eventName + "\" triggered has no listeners!");
  return false;
}

bool EventManager::QueueEvent(const std::string& eventName, EventData data) {
  // Lookup and push are separate locked steps, and listeners may still change before the pump
  // comes. TriggerEvent therefore looks the name up again at delivery.
  if (!HasListeners(eventName)) {
    WriteOrDefer("EventManager: QueueEvent failed due to no listeners for event: " + eventName);
    return false;
  }
  queue_.Push(QueuedEvent{eventName, std::move(data)});
  return true;
}

void EventManager::ProcessQueue(Engine& engine) {
  FlushDeferredLines();
  // Only what was queued before this run: a listener that queues again waits for the next
  // frame instead of keeping this one from ending.
  size_t pending = queue_.Count();
  float spent = 0;
  while (pending-- > 0) {
    // The budget is counted in frame times, not in measured running time, and is tested before
    // each event. With a budget of 0.05 and a frame of 0.02, `spent` reads 0, 0.02, 0.04 and then
    // 0.06, so three events go out and the rest stay queued.
    if (limitQueueProcessing && spent > queueProcessTime) break;
    std::optional<QueuedEvent> event = queue_.TryTake();
    // The queue can run dry before the count does, for instance when a listener calls ProcessQueue
    // itself.
    if (!event) break;
    DeliverQueued(engine, *event);
    if (limitQueueProcessing) spent += engine.time().deltaTime();
  }
}

// Catching per event keeps an exception from leaving the pump, so the loop goes on with the next
// event after a failure. A direct TriggerEvent call has no such guard.
void EventManager::DeliverQueued(Engine& engine, const QueuedEvent& event) {
  try {
    TriggerEvent(event.name, event.data);
  } catch (const std::exception& e) {
    ReportPumpFailure(engine, event.name, typeid(e).name(), e.what());
  } catch (...) {
    ReportPumpFailure(engine, event.name, "unknown", "an exception of unknown type");
  }
}

// The count logged excludes the failed event, which was taken from the queue before its delivery,
// but includes events queued since.
void EventManager::ReportPumpFailure(Engine& engine, const std::string& eventName,
                                     const std::string& source, const std::string& text) {
  Log::Error("Error while Dequeue");
  Log::Error("Event: " + eventName);
  Log::Error("Exception " + source);
  Log::Error("Exception " + text);
  Log::Error("Count " + std::to_string(queue_.Count()));
  engine.time().SetTimeScale(0);  // the game stands still until something restores the scale
}

// Lines from other threads are stored for the pump, so that this class writes them from the thread
// that runs it.
void EventManager::WriteOrDefer(const std::string& line) {
  if (std::this_thread::get_id() == mainThread_) {
    Log::Info(line);
    return;
  }
  std::lock_guard lock(deferredMutex_);
  if (deferredLines_.size() < kMaxDeferredLines) deferredLines_.push_back(line);
}

void EventManager::FlushDeferredLines() {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(deferredMutex_);
    // Swapping empties the shared list in one short locked step, so threads that defer new lines
    // do not wait while the old ones are written.
    lines.swap(deferredLines_);
  }
  for (const std::string& line : lines)
    Log::Info(line);
}

}  // namespace sn
