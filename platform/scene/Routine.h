#pragma once
// Timed routines: C++20 coroutines that a component starts and the engine resumes after every
// component's per-frame work, while they wait for scaled or unscaled seconds, the next frame,
// a condition, or another routine.
//
//   sn::Routine Blink() {
//     while (true) {
//       light->SetActive(false);
//       co_await sn::WaitSeconds{0.5f};   // scaled time: stands still at time scale 0
//       light->SetActive(true);
//       co_await sn::WaitRealtime{0.5f};  // unscaled time
//     }
//   }
//   ... StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Routines stop when their component is destroyed
// or its scene object is deactivated.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace sn {

class Time;

struct WaitSeconds {
  float seconds;
};
struct WaitRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine {
 public:
  enum class WaitKind { None, Scaled, Unscaled, Frame, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;                 // Scaled/Unscaled: the time to resume at
    long long frame = 0;              // Frame: resume on a later frame than this
    std::function<bool()> condition;  // Until
    std::shared_ptr<bool> childDone;  // Child: set when the awaited routine ends
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    const Time* time = nullptr;
    std::function<void(Routine)> startChild;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool finished() const { return !handle_ || handle_.done(); }
  promise_type& promise() const { return handle_.promise(); }
  /// Resumes the routine if its wait is over; returns false once it has finished.
  bool Step(const Time& time);
  /// Starts the routine: binds it to the clock and runs it up to its first wait.
  void Begin(const Time& time, std::function<void(Routine)> startChild);

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  bool Ready(const Time& time) const;
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace sn
