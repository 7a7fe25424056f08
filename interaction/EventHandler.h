#pragma once
// EventHandler: a callback listener of the event manager. Copies share one identity, so the
// handler that was added is the one that can be detached, and adding it twice is refused. A
// handler made with an owner object is skipped once that owner is deleted, so it never calls
// into a destroyed component.

#include <functional>
#include <memory>
#include <string>

#include "interaction/EventData.h"
#include "platform/scene/Object.h"

namespace sn {

class EventHandler {
 public:
  using Callback = std::function<void(const EventData&)>;

  EventHandler() = default;
  /// `name` is the handler's text form in log lines ("EventHandler" when empty).
  explicit EventHandler(Callback callback, std::string name = {});
  EventHandler(const Object& owner, Callback callback, std::string name = {});

  /// False for a default-made handler or one made from an empty callback.
  explicit operator bool() const { return state_ && state_->callback; }
  bool operator==(const EventHandler& other) const { return state_ == other.state_; }
  /// True while the owner (if any) exists.
  bool alive() const;
  void operator()(const EventData& data) const;
  std::string ToText() const;

 private:
  struct State {
    Callback callback;
    std::string name;
    std::weak_ptr<const bool> owner;
    bool owned = false;
  };
  std::shared_ptr<const State> state_;
};

}  // namespace sn
