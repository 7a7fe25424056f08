#pragma once
// Ref<T>: a reference to a scene object or component that reads as missing (null) once its
// target is deleted. It never dangles; check it before use, as gameplay code does with every
// optional reference.

#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace sn {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT: reads like a null pointer on purpose
  Ref(T* target) : target_(target) {  // NOLINT: a pointer converts to a reference on purpose
    if (target) life_ = static_cast<const Object*>(target)->lifeToken();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  /// The target, or nullptr when there is none or it has been deleted.
  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const bool> life_;
};

}  // namespace sn
