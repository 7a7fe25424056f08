/*
 * Guards a deque with one mutex, locked separately in each operation. TryTake tests for emptiness
 * and removes under the same lock, so callers need not rely on an earlier Count, which may already
 * be outdated.
 */
#include "interaction/EventQueue.h"

#include <utility>

namespace sn {

size_t EventQueue::Count() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

void EventQueue::Push(QueuedEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

std::optional<QueuedEvent> EventQueue::TryTake() {
  std::lock_guard lock(mutex_);
  if (events_.empty()) return std::nullopt;
  QueuedEvent event = std::move(events_.front());
  events_.pop_front();
  return event;
}

void EventQueue::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace sn
