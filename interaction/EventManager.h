#pragma once
// EventManager: a publish/subscribe hub keyed by event name, one per process. Listeners are
// scene objects (each of their IEventReceiver components is asked to handle the event) or
// EventHandler callbacks. TriggerEvent delivers at once; QueueEvent appends to a queue that an
// Updater ("EventManagerUpdater", surviving scene loads) pumps once per frame, optionally
// within a budget of frame time.
//
// Threads: Instance, subscription, TriggerEvent and the pump belong to the main thread.
// QueueEvent may be called from any thread: the queue locks each of its operations, and the
// listener tables are locked for each lookup and change, never while a listener runs. A
// QueueEvent refused off the main thread hands its log line to the next pump, which writes it.
//
// Delivery works on a copy of the listener list: a listener added during a delivery hears the
// next event of that name, not the current one; one detached during a delivery is not called
// any more, not even by the current one.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "interaction/EventData.h"
#include "interaction/EventHandler.h"
#include "interaction/EventQueue.h"
#include "platform/scene/Ref.h"

namespace sn {

class Engine;
class GameObject;
class Updater;

class EventManager {
 public:
  static constexpr const char* kUpdaterName = "EventManagerUpdater";

  bool limitQueueProcessing = false;  ///< stop a pump run once its budget is spent
  float queueProcessTime = 0;         ///< a pump run's budget, in seconds of frame time

  EventManager();
  ~EventManager();
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  /// The manager, made on first use. Makes sure `engine` runs its pump (a new updater when the
  /// engine that ran it has gone).
  static EventManager& Instance(Engine& engine);
  /// The manager if one exists, else nullptr.
  static EventManager* Existing();
  /// Ends the manager: tables and queue are cleared and the next Instance makes a new one.
  static void DestroyInstance();

  bool AddListener(GameObject* listener, const std::string& eventName);
  bool AddListener(const EventHandler& listener, const std::string& eventName);
  /// True if the listener was subscribed to that name and is now removed.
  bool DetachListener(GameObject* listener, const std::string& eventName);
  bool DetachListener(const EventHandler& listener, const std::string& eventName);
  /// Removes every listener of both kinds for the name.
  void DetachListeners(const std::string& eventName);

  /// Delivers at once: to the scene objects, then to the callbacks, each in subscription order.
  /// False (with a log line) when no table has the name. A throwing callback's exception
  /// reaches the caller.
  bool TriggerEvent(const std::string& eventName, const EventData& data = {});
  /// Queues for the pump; false (and nothing queued) when nobody listens to the name.
  bool QueueEvent(const std::string& eventName, EventData data = {});
  /// The pump: delivers the events queued before it began, oldest first, within the budget.
  void ProcessQueue(Engine& engine);
  size_t queuedCount() const { return queue_.Count(); }

 private:
  using ObjectList = std::vector<Ref<GameObject>>;
  using HandlerList = std::vector<EventHandler>;

  void EnsurePump(Engine& engine);
  bool HasListeners(const std::string& eventName) const;
  bool DeliverToObjects(const std::string& eventName, const EventData& data);
  bool DeliverToHandlers(const std::string& eventName, const EventData& data);
  bool StillListening(const std::string& eventName, const GameObject* listener) const;
  bool StillListening(const std::string& eventName, const EventHandler& listener) const;
  void DeliverQueued(Engine& engine, const QueuedEvent& event);
  void ReportPumpFailure(Engine& engine, const std::string& eventName, const std::string& source,
                         const std::string& text);
  void WriteOrDefer(const std::string& line);
  void FlushDeferredLines();

  mutable std::mutex tablesMutex_;
  std::map<std::string, ObjectList> objectListeners_;
  std::map<std::string, HandlerList> handlerListeners_;
  EventQueue queue_;
  std::mutex deferredMutex_;
  std::vector<std::string> deferredLines_;
  std::thread::id mainThread_;
  Ref<Updater> updater_;
};

}  // namespace sn
