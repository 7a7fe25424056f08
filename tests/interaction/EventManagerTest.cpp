/*
 * Exercises the event manager's two ways of delivery, at once through a trigger or later through a
 * queue that is emptied once per frame, together with the updater that makes periodic calls. The
 * usual path is to subscribe a recording listener, trigger or queue an event, run frames and
 * compare what was recorded. Subscribing comes first, because an event nobody listens to is
 * refused. The manager is a single process-wide instance, so the fixture destroys it before and
 * after each test to keep listeners and queued events from leaking.
 */
#include "interaction/EventManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "interaction/IEventReceiver.h"
#include "interaction/Updater.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace sn {
namespace {

// Frame length in seconds. The budget and period tests below depend on it: 0.1 s is five of these
// frames.
constexpr float kFrame = 0.02f;

// A scene-object listener that records the events its object receives.
class EventRecorder : public Component, public IEventReceiver {
  SN_COMPONENT(EventRecorder, Component)

 public:
  std::vector<std::string> received;
  // The payload must be empty or a std::string, as any_cast throws for anything else. "Bell" with
  // "ding" is recorded as "Bell:ding", and without a payload as "Bell:".
  bool ReceiveEvent(const std::string& eventName, const EventData& data) override {
    received.push_back(eventName + ":" +
                       (data.has_value() ? std::any_cast<std::string>(data) : ""));
    return true;
  }
};

class EventManagerTest : public ::testing::Test {
 protected:
  EventManagerTest() {
    Log::Get().SetStderrEnabled(false);
    Log::Get().ClearCapture();
    EventManager::DestroyInstance();
    engine.CreateEmptyScene("Events");
  }
  ~EventManagerTest() override { EventManager::DestroyInstance(); }

  // Looks the instance up on each call, so the first call after DestroyInstance creates a fresh
  // one for this engine.
  EventManager& events() { return EventManager::Instance(engine); }
  // A callback listener that appends "<tag><payload>" to `order`.
  EventHandler Recorder(const std::string& tag) {
    // The tag is copied into the callback, since the argument may be gone when an event arrives.
    // It is also passed as the handler's name, which is what the delivery log shows.
    return EventHandler(
        [this, tag](const EventData& d) {
          order.push_back(tag + (d.has_value() ? std::any_cast<std::string>(d) : ""));
        },
        tag);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(kFrame);
  }

  Engine engine;
  std::vector<std::string> order;
};

TEST_F(EventManagerTest, TriggerWithoutListenersFailsAndNamesTheEvent) {
  EXPECT_FALSE(events().TriggerEvent("DoorOpened"));
  EXPECT_TRUE(
      Log::Get().Contains("Event Manager: Event \"DoorOpened\" triggered has no listeners!"));
}

TEST_F(EventManagerTest, SubscriptionAndDetachingReportWhatTheyDid) {
  // Kept in a variable because a repeated subscription and a detachment are recognised by being
  // given the same handler.
  EventHandler handler = Recorder("a");
  EXPECT_TRUE(events().AddListener(handler, "Ping"));
  EXPECT_FALSE(events().AddListener(handler, "Ping"));
  EXPECT_TRUE(Log::Get().Contains(
      "Event Manager: Listener: EventHandler is already in list for event: Ping"));
  // The cast selects the overload for objects; a null object and an empty handler are both
  // refused.
  EXPECT_FALSE(events().AddListener(static_cast<GameObject*>(nullptr), "Ping"));
  EXPECT_FALSE(events().AddListener(EventHandler(), "Ping"));
  EXPECT_TRUE(Log::Get().Contains(
      "Event Manager: AddListener failed due to no listener or event name specified."));

  EXPECT_FALSE(events().DetachListener(handler, "Other"));
  EXPECT_TRUE(events().DetachListener(handler, "Ping"));
  EXPECT_FALSE(events().DetachListener(handler, "Ping"));
  // The emptied list stays: the name still counts as having listeners.
  EXPECT_TRUE(events().TriggerEvent("Ping"));
  // Removing all listeners drops the list itself, unlike detaching the last one, so the same
  // trigger now fails.
  events().DetachListeners("Ping");
  EXPECT_FALSE(events().TriggerEvent("Ping"));
  EXPECT_TRUE(order.empty());
}

TEST_F(EventManagerTest, TriggerDeliversToObjectsFirstThenCallbacksWithThePayload) {
  GameObject& listener = engine.CreateObject("Listener");
  auto& recorder = listener.AddComponent<EventRecorder>();
  EventHandler callback = Recorder("callback:");
  // The callback subscribes first on purpose: the object must still be served before it.
  ASSERT_TRUE(events().AddListener(callback, "Bell"));
  ASSERT_TRUE(events().AddListener(&listener, "Bell"));

  EXPECT_TRUE(events().TriggerEvent("Bell", std::string("ding")));
  EXPECT_EQ(recorder.received, std::vector<std::string>{"Bell:ding"});
  EXPECT_EQ(order, std::vector<std::string>{"callback:ding"});
  const std::vector<LogLine>& lines = Log::Get().Captured();
  // Gives the index of the first line with exactly this text, or -1. The object's line is
  // therefore checked to exist first, as otherwise a missing line at -1 would make the order check
  // pass.
  const auto at = [&](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text == text) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GE(at("Trigger event Bell at Listener"), 0);
  EXPECT_GT(at("Trigger event Bell at callback:"), at("Trigger event Bell at Listener"));

  // A destroyed object stays listed but is skipped.
  engine.DestroyImmediate(listener);
  EXPECT_TRUE(events().TriggerEvent("Bell", std::string("dong")));
  EXPECT_EQ(order, (std::vector<std::string>{"callback:ding", "callback:dong"}));
}

TEST_F(EventManagerTest, QueuedEventsWaitForThePumpAndArriveOldestFirst) {
  ASSERT_TRUE(events().AddListener(Recorder(""), "Tick"));
  // A refused event is not stored, so it does not show up in the count of 3 below.
  EXPECT_FALSE(events().QueueEvent("Nobody", std::string("x")));
  EXPECT_TRUE(
      Log::Get().Contains("EventManager: QueueEvent failed due to no listeners for event: Nobody"));
  // The payload is wrapped as a std::string because the recorder casts to that type; a bare const
  // char* would make the cast throw.
  for (const char* payload : {"1", "2", "3"})
    EXPECT_TRUE(events().QueueEvent("Tick", std::string(payload)));
  EXPECT_EQ(events().queuedCount(), 3u);
  EXPECT_TRUE(order.empty());

  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(events().queuedCount(), 0u);
}

TEST_F(EventManagerTest, ABudgetStopsThePumpAndLeavesTheRestInOrderForTheNextFrame) {
  struct Case {
    float budget;
    std::vector<size_t> deliveredAfterEachFrame;
  };
  // Frame time 0.02 s: the spent time is 0, 0.02, 0.04, ... before each delivery.
  const Case cases[] = {{0.05f, {3, 6, 7}}, {0.0f, {1, 2, 3}}, {0.02f, {2, 4, 6}}};
  // An event is delivered while the spent time is not above the budget. With 0.05 the values 0,
  // 0.02 and 0.04 pass and 0.06 stops, so 7 events arrive as 3, 3 and 1. With 0.02 the equal value
  // still passes, giving 2 per frame. With 0 the first event still gets through, so the queue
  // always moves.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    order.clear();
    // The second and third cases leave events in the queue, 4 and 1 of the 7. A fresh manager
    // keeps those and the budget settings out of the next case.
    EventManager::DestroyInstance();
    EventManager& manager = events();
    manager.limitQueueProcessing = true;
    manager.queueProcessTime = c.budget;
    ASSERT_TRUE(manager.AddListener(Recorder(""), "Tick"));
    for (int i = 0; i < 7; ++i)
      manager.QueueEvent("Tick", std::to_string(i));
    for (size_t expected : c.deliveredAfterEachFrame) {
      Frames(1);
      EXPECT_EQ(order.size(), expected);
    }
    for (size_t i = 0; i < order.size(); ++i)
      EXPECT_EQ(order[i], std::to_string(i));
  }
}

TEST_F(EventManagerTest, ListenersAddedOrDetachedDuringDeliveryTakeEffectAtOnceAndSafely) {
  EventHandler late = Recorder("late");
  EventHandler detached = Recorder("detached");
  EventHandler changer([&](const EventData&) {
    order.push_back("changer");
    events().DetachListener(detached, "Bell");
    events().AddListener(late, "Bell");
  });
  ASSERT_TRUE(events().AddListener(changer, "Bell"));
  ASSERT_TRUE(events().AddListener(detached, "Bell"));

  events().TriggerEvent("Bell");
  EXPECT_EQ(order, std::vector<std::string>{"changer"});  // neither the detached nor the new one
  order.clear();
  // The changer runs again, but its detachment finds nothing and its subscription is refused as a
  // duplicate, so the late listener is called once.
  events().TriggerEvent("Bell");
  EXPECT_EQ(order, (std::vector<std::string>{"changer", "late"}));

  // A listener that detaches itself and every other one in the middle of a delivery.
  EventHandler clearer([&](const EventData&) { events().DetachListeners("Bell"); });
  events().DetachListeners("Bell");
  events().AddListener(clearer, "Bell");
  events().AddListener(late, "Bell");
  order.clear();
  // The list is dropped while its first listener is still running. The delivery has to cope with
  // that and must not go on to the second.
  events().TriggerEvent("Bell");
  EXPECT_TRUE(order.empty());
}

// The pump handles only what was queued when it began, so an event queued during delivery waits
// for the next frame. Three frames give three calls and leave one event waiting; draining until
// empty would never end.
TEST_F(EventManagerTest, AListenerThatQueuesAgainDoesNotHoldUpTheFrame) {
  EventHandler again([&](const EventData&) {
    order.push_back("again");
    events().QueueEvent("Loop");
  });
  ASSERT_TRUE(events().AddListener(again, "Loop"));
  events().QueueEvent("Loop");
  Frames(3);
  EXPECT_EQ(order.size(), 3u);
  EXPECT_EQ(events().queuedCount(), 1u);
}

TEST_F(EventManagerTest, EventsQueuedFromOtherThreadsAllArriveInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 500;
  // Needs no lock: the callback runs only in the pump, on the main thread. The workers touch just
  // the manager and the atomic counter.
  std::vector<std::vector<int>> seen(kThreads);
  EventHandler collector([&](const EventData& d) {
    const auto [thread, n] = std::any_cast<std::pair<int, int>>(d);
    seen[static_cast<size_t>(thread)].push_back(n);
  });
  // Fetched on the main thread before the workers start, so they share a ready instance and none
  // of them has to look it up.
  EventManager& manager = events();
  ASSERT_TRUE(manager.AddListener(collector, "Work"));

  std::atomic<int> refused{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&manager, &refused, t] {
      for (int n = 0; n < kPerThread; ++n)
        manager.QueueEvent("Work", std::pair<int, int>(t, n));
      if (!manager.QueueEvent("Unheard")) ++refused;
    });
  }
  // The frame limit turns a lost event into a failed size check below instead of an endless loop.
  while (
      std::any_of(seen.begin(), seen.end(), [](const auto& s) { return s.size() < kPerThread; }) &&
      engine.time().frameCount() < 100000) {
    Frames(1);  // the main thread pumps while the others queue
  }
  for (std::thread& t : threads)
    t.join();
  // A worker may queue its refused event after the last counted one was delivered. One more frame
  // after the joins brings those refusals to the log.
  Frames(1);

  // Only the order within a thread is fixed; the four sequences may interleave in any way.
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kPerThread));
    for (int n = 0; n < kPerThread; ++n)
      EXPECT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(n)], n);
  }
  // Refusals off the main thread reach the log through the pump.
  EXPECT_EQ(refused.load(), kThreads);
  EXPECT_TRUE(Log::Get().Contains(
      "EventManager: QueueEvent failed due to no listeners for event: Unheard"));
}

// An exception in the pump is caught and logged with the event's name, and the time scale drops to
// 0. The queue still goes on, so the good event arrives in the same frame.
TEST_F(EventManagerTest, AFailingListenerInThePumpIsReportedFreezesTimeAndTheRestStillArrive) {
  EventHandler thrower([](const EventData&) { throw std::runtime_error("listener broke"); });
  ASSERT_TRUE(events().AddListener(thrower, "Bad"));
  ASSERT_TRUE(events().AddListener(Recorder("good"), "Good"));
  events().QueueEvent("Bad");
  events().QueueEvent("Good");

  Frames(1);
  EXPECT_TRUE(Log::Get().Contains("Error while Dequeue"));
  EXPECT_TRUE(Log::Get().Contains("Event: Bad"));
  EXPECT_TRUE(Log::Get().Contains("Exception listener broke"));
  EXPECT_TRUE(Log::Get().Contains("Count 1"));
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
  EXPECT_EQ(order, std::vector<std::string>{"good"});
  // Delivered at once, the failure reaches the caller.
  EXPECT_THROW(events().TriggerEvent("Bad"), std::runtime_error);
}

TEST_F(EventManagerTest, ThePumpSurvivesSceneLoadsAndANewEngineGetsItsOwn) {
  EventManager& manager = events();
  ASSERT_TRUE(manager.AddListener(Recorder("t"), "Tick"));
  Frames(1);  // the updater's first frame moves it to the survivors' scene
  engine.CreateEmptyScene("Next");
  ASSERT_NE(engine.Find(EventManager::kUpdaterName), nullptr);
  manager.QueueEvent("Tick");
  Frames(1);
  EXPECT_EQ(order, std::vector<std::string>{"t"});

  auto other = std::make_unique<Engine>();
  other->CreateEmptyScene("Other");
  // Asking with another engine gives that engine a pump of its own, while the listener added
  // earlier still hears the event, hence the second entry.
  EventManager::Instance(*other).QueueEvent("Tick");
  other->RunFrame(kFrame);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_NE(other->Find(EventManager::kUpdaterName), nullptr);
}

TEST_F(EventManagerTest, UpdaterCallsEveryFrameOrOncePerPeriod) {
  int calls = 0;
  Updater& updater = Updater::CreateUpdater(
      engine, [&] { ++calls; }, "", 0);
  EXPECT_EQ(updater.gameObject().name(), "Updater");
  Frames(3);
  EXPECT_EQ(calls, 3);

  calls = 0;
  updater.SetPeriod(0.1f);  // the change of period moves the next call: timer 0.1
  // Four frames are 0.08 s, short of the period, and two more reach 0.12 s. The next six bring the
  // total to 0.24 s and the second call. No check sits right at 0.1 s, where float rounding could
  // decide.
  Frames(4);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);
  Frames(6);
  EXPECT_EQ(calls, 2);

  // Without a method the updater keeps running through its frames and calls nothing.
  updater.SetUpdateMethod(nullptr, 0);
  Frames(2);
  EXPECT_EQ(calls, 2);
  updater.SetUpdateMethod([&] { calls += 10; }, 0);
  // Calls the method straight away with no frame in between, so 2 becomes 12.
  updater.ExecuteNow();
  EXPECT_EQ(calls, 12);
}

}  // namespace
}  // namespace sn
