#pragma once
// EventQueue: the event manager's first-in first-out queue. Every single operation (count,
// append, take) holds the queue's lock, so any thread may append while the main thread takes.

#include <deque>
#include <mutex>
#include <optional>

#include "interaction/QueuedEvent.h"

namespace sn {

class EventQueue {
 public:
  size_t Count() const;
  void Push(QueuedEvent event);
  /// The oldest event, or nothing when the queue is empty.
  std::optional<QueuedEvent> TryTake();
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<QueuedEvent> events_;
};

}  // namespace sn
