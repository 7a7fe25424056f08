#pragma once
// AdListener: the base of every ad network listener. It carries a lifetime token, so the network
// drops a callback whose listener was destroyed while its request was still running (a scene
// unloaded under a pending load) instead of calling into freed memory.

#include <memory>

namespace sn {

class AdListener {
 public:
  AdListener() = default;
  AdListener(const AdListener&) {}  // a copy is a new listener with its own token
  AdListener& operator=(const AdListener&) { return *this; }
  virtual ~AdListener() = default;

  /// Expires when this listener is destroyed.
  std::weak_ptr<const bool> listenerLifetime() const { return alive_; }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

/// A listener pointer that reads as null once its listener is gone.
template <class L>
class ListenerRef {
 public:
  ListenerRef() = default;
  ListenerRef(L* listener)  // NOLINT: a pointer converts on purpose
      : listener_(listener) {
    if (listener) life_ = listener->listenerLifetime();
  }
  L* get() const { return life_.expired() ? nullptr : listener_; }

 private:
  L* listener_ = nullptr;
  std::weak_ptr<const bool> life_;
};

}  // namespace sn
