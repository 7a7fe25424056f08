/*
 * Answers queries on a component class's description: ancestry by walking the base links, fields
 * and messages by linear search. Make copies the base's entries in first, so a name declared again
 * in a derived class still finds the base's entry.
 */
#include "platform/scene/TypeInfo.h"

#include "platform/scene/Component.h"

namespace sn {

bool TypeInfo::IsA(const TypeInfo& other) const {
  // Comparing addresses suffices because StaticType keeps one static instance per class.
  for (const TypeInfo* t = this; t; t = t->base_) {
    if (t == &other) return true;
  }
  return false;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  for (const FieldInfo& f : fields_) {
    if (f.name == fieldName) return &f;
  }
  return nullptr;
}

const MessageInfo* TypeInfo::FindMessage(const std::string& messageName) const {
  for (const MessageInfo& m : messages_) {
    if (m.name == messageName) return &m;
  }
  return nullptr;
}

std::unique_ptr<Component> TypeInfo::Create() const {
  // Calling an empty factory throws std::bad_function_call, so check canCreate() first.
  return factory_();
}

TypeInfo TypeInfo::MakeRoot(const char* name) {
  TypeInfo info;
  info.name_ = name;
  return info;
}

}  // namespace sn
