#pragma once
// TypeInfo: what the engine knows about one component class: its name, how to make one, its
// declared fields, the named messages it answers and its execution order. Each class declares
// this once, in a static Describe(TypeBuilder<T>&), and marks itself with SN_COMPONENT.
//
//   class Spinner : public sn::Component {
//     SN_COMPONENT(Spinner, sn::Component)
//    public:
//     float speed = 90;  // degrees per second
//     static void Describe(sn::TypeBuilder<Spinner>& t) { t.Field("speed", &Spinner::speed); }
//   };
//
// Fields of the base class come first; a class without Describe has only its base's fields.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FieldType.h"
#include "platform/scene/FrameHooks.h"
#include "platform/scene/MessageArg.h"

namespace sn {

class Component;

struct FieldInfo {
  std::string name;
  const FieldType* type;
  std::function<void*(Component&)> access;  ///< the field's storage inside a component
};

/// A value the component computes at run time: written to the state dump, never loaded.
struct StateInfo {
  std::string name;
  const FieldType* type;
  std::function<std::shared_ptr<void>(const Component&)> read;  ///< a copy of the value
};

struct MessageInfo {
  std::string name;
  std::function<void(Component&, const MessageArg&)> handler;
};

class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  const TypeInfo* base() const { return base_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<StateInfo>& states() const { return states_; }
  const std::vector<MessageInfo>& messages() const { return messages_; }
  /// Lower runs earlier in every phase; the default is 0.
  int executionOrder() const { return executionOrder_; }
  /// The frame hooks the class defines (FrameHooks), for the components Create makes.
  uint8_t frameHooks() const { return frameHooks_; }
  /// False for abstract classes and Transform, which scene files cannot add.
  bool canCreate() const { return static_cast<bool>(factory_); }
  std::unique_ptr<Component> Create() const;
  /// True if this is `other` or derives from it.
  bool IsA(const TypeInfo& other) const;
  const FieldInfo* FindField(const std::string& fieldName) const;
  const MessageInfo* FindMessage(const std::string& messageName) const;

  template <class T, class Base>
  static TypeInfo Make(const char* name);
  static TypeInfo MakeRoot(const char* name);

 private:
  template <class T>
  friend class TypeBuilder;
  std::string name_;
  const TypeInfo* base_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<StateInfo> states_;
  std::vector<MessageInfo> messages_;
  int executionOrder_ = 0;
  uint8_t frameHooks_ = FrameHooks::kUnknown;
  std::function<std::unique_ptr<Component>()> factory_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Declares a field: loaded from scene files, checked, and written to the state dump.
  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    info_.fields_.push_back(FieldInfo{name, &FieldTypeOf<F>::Get(), [member](Component& c) {
                                        return static_cast<void*>(&(static_cast<T&>(c).*member));
                                      }});
    return *this;
  }

  /// Declares a field of a record the component holds (`record` is the component's member,
  /// `member` the record's), named "record.field" by convention.
  template <class R, class F>
  TypeBuilder& Field(const char* name, R T::*record, F R::*member) {
    info_.fields_.push_back(FieldInfo{name, &FieldTypeOf<F>::Get(), [record, member](Component& c) {
                                        return static_cast<void*>(
                                            &((static_cast<T&>(c).*record).*member));
                                      }});
    return *this;
  }

  /// Declares run-time state read through a getter: written to the state dump only.
  template <class V>
  TypeBuilder& State(const char* name, V (T::*getter)() const) {
    info_.states_.push_back(StateInfo{
        name, &FieldTypeOf<V>::Get(), [getter](const Component& c) -> std::shared_ptr<void> {
          return std::make_shared<V>((static_cast<const T&>(c).*getter)());
        }});
    return *this;
  }

  /// Declares a message this class answers with no argument (GameObject::SendMessage).
  TypeBuilder& Message(const char* name, void (T::*method)()) {
    info_.messages_.push_back(
        {name, [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  /// Declares a message with one argument; an argument of another type is converted where it
  /// can be (int and float into each other), else the message is not delivered.
  template <class A>
  TypeBuilder& Message(const char* name, void (T::*method)(A)) {
    using Plain = std::remove_cvref_t<A>;
    info_.messages_.push_back({name, [method](Component& c, const MessageArg& arg) {
                                 if (const Plain* v = std::get_if<Plain>(&arg)) {
                                   (static_cast<T&>(c).*method)(*v);
                                 } else if constexpr (std::is_same_v<Plain, float>) {
                                   if (const int* i = std::get_if<int>(&arg))
                                     (static_cast<T&>(c).*method)(static_cast<float>(*i));
                                 } else if constexpr (std::is_same_v<Plain, int>) {
                                   if (const float* f = std::get_if<float>(&arg))
                                     (static_cast<T&>(c).*method)(static_cast<int>(*f));
                                 }
                               }});
    return *this;
  }

  /// Sets the execution order (lower runs earlier in each phase).
  TypeBuilder& Order(int executionOrder) {
    info_.executionOrder_ = executionOrder;
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T, class Base>
TypeInfo TypeInfo::Make(const char* name) {
  TypeInfo info;
  info.name_ = name;
  const TypeInfo& base = Base::StaticType();
  info.base_ = &base;
  info.fields_ = base.fields_;
  info.states_ = base.states_;
  info.messages_ = base.messages_;
  info.executionOrder_ = base.executionOrder_;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.frameHooks_ = FrameHooks::Of<T>();
  }
  if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
    TypeBuilder<T> builder(info);
    T::Describe(builder);
  }
  return info;
}

}  // namespace sn

/// Marks a component class: gives it StaticType() and type(). Put it first in the class body.
#define SN_COMPONENT(Type, BaseType)                                                \
 public:                                                                            \
  static const ::sn::TypeInfo& StaticType() {                                       \
    static const ::sn::TypeInfo info = ::sn::TypeInfo::Make<Type, BaseType>(#Type); \
    return info;                                                                    \
  }                                                                                 \
  const ::sn::TypeInfo& type() const override {                                     \
    return StaticType();                                                            \
  }                                                                                 \
                                                                                    \
 private:
