/*
 * Runs coroutines that pause on a wait condition. Each co_await records in the promise what to
 * wait for and suspends; Step later tests that record and resumes the body once it is met. Begin
 * must come first, because it supplies the clock and the child starter that the waits use.
 */
#include "platform/scene/Routine.h"

#include "platform/core/Time.h"

namespace sn {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::Scaled;
  // Stores an absolute deadline: waiting 2 seconds at time 10 gives 12.
  until = time->time() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
  wait = WaitKind::Unscaled;
  until = time->unscaledTime() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  // Ready needs a strictly later frame, so a wait made in frame 7 ends in frame 8 at the earliest.
  frame = time->frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  condition = std::move(w.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
  wait = WaitKind::Child;
  // The shared done flag is taken before the child is moved away. An invalid child gets a flag
  // already true, so the parent does not wait.
  childDone = child.valid() ? child.promise().done : std::make_shared<bool>(true);
  if (child.valid()) startChild(std::move(child));
  return {};
}

bool Routine::Ready(const Time& time) const {
  const promise_type& p = handle_.promise();
  switch (p.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::Scaled:
      return time.time() >= p.until;
    case WaitKind::Unscaled:
      return time.unscaledTime() >= p.until;
    case WaitKind::Frame:
      return time.frameCount() > p.frame;
    case WaitKind::Until:
      return !p.condition || p.condition();
    case WaitKind::Child:
      return !p.childDone || *p.childDone;
  }
  return true;
}

void Routine::Begin(const Time& time, std::function<void(Routine)> startChild) {
  if (!handle_) return;
  handle_.promise().time = &time;
  handle_.promise().startChild = std::move(startChild);
  handle_.resume();
}

bool Routine::Step(const Time& time) {
  if (finished()) return false;
  if (Ready(time)) {
    // Cleared before resuming, because the body may record its next wait during the resume.
    handle_.promise().wait = WaitKind::None;
    handle_.resume();
  }
  return !finished();
}

}  // namespace sn
