#pragma once
// UiEvent<Args...>: the listener list of a widget event (a button's onClick, a slider's
// onValueChanged). Game code adds std::function listeners at run time:
//
//   button->onClick.AddListener(*this, [this] { StartGame(); });
//
// A listener added with an owner object is skipped and dropped once that owner is deleted, so a
// listener never calls into a destroyed component. Listeners added or removed while the event
// is being invoked take effect from the next Invoke.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

namespace sn {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener that lives as long as the event; returns an id for RemoveListener.
  int AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
  /// Adds a listener that is dropped once `owner` is deleted; returns an id for RemoveListener.
  int AddListener(const Object& owner, Listener listener) {
    return Add(std::move(listener), owner.lifeToken(), true);
  }
  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  /// Listeners whose owner still exists.
  size_t listenerCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive(); }));
  }

  /// Calls every listener in the order they were added.
  void Invoke(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return !e.alive(); });
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.alive()) e.listener(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener listener;
    std::weak_ptr<const bool> owner;
    bool owned;
    bool alive() const { return !owned || !owner.expired(); }
  };
  int Add(Listener listener, std::weak_ptr<const bool> owner, bool owned) {
    if (!listener) return 0;
    entries_.push_back(Entry{nextId_, std::move(listener), std::move(owner), owned});
    return nextId_++;
  }

  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace sn
