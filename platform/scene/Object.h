#pragma once
// Object: what scene objects and components share: a name, an instance identifier, a text form
// and a life token that Ref<T> watches, so references never dangle.

#include <cstdint>
#include <memory>
#include <string>

namespace sn {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Objects loaded from a file get their depth-first place in that file (1, 2, ...); objects
  /// made at run time get negative identifiers.
  int64_t instanceId() const { return instanceId_; }
  void SetInstanceId(int64_t id) { instanceId_ = id; }

  /// The printed form, "Name (TypeName)".
  virtual std::string ToText() const = 0;

  /// Watched by Ref<T>: expires when the object is deleted.
  std::weak_ptr<const bool> lifeToken() const { return life_; }

 private:
  std::shared_ptr<const bool> life_;
  int64_t instanceId_;
};

}  // namespace sn
