#pragma once
// TypeRegistry: the component classes that scene files may name, by class name. Each folder of
// the game has one Register...Types(TypeRegistry&) function; the app calls them all at start.

#include <map>
#include <string>

#include "platform/scene/TypeInfo.h"

namespace sn {

class TypeRegistry {
 public:
  template <class T>
  void Register() {
    Add(T::StaticType());
  }
  void Add(const TypeInfo& type) { types_[type.name()] = &type; }
  /// The class of that name, or nullptr.
  const TypeInfo* Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
  }
  const std::map<std::string, const TypeInfo*>& all() const { return types_; }

 private:
  std::map<std::string, const TypeInfo*> types_;
};

}  // namespace sn
