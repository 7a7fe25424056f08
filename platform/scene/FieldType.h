#pragma once
// FieldType: the type-erased description of one component field's type. The scene loader, the
// validator and the state dump work from these descriptions, so a component declares a field
// once (TypeBuilder::Field) and gets loading, checking and dumping for free.
//
// Supported field types: bool, int, float, std::string, Vec2, Vec3, Vec4, Color, Quat (written
// as Euler degrees), enums (written as their integer value), Ref<GameObject>, Ref<T> for any
// component T (Transform included), AssetRef<T> for any asset T, std::vector of any of these, and
// AnimationCurve (a list of its keys, each [time, value, inTangent, outTangent]).

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/Ref.h"

namespace sn {

class Component;
class GameObject;
class TypeInfo;
class Asset;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vector2,
  Vector3,
  Vector4,
  Color,
  Rotation,
  Enum,
  ObjectRef,
  ComponentRef,
  AssetRef,
  List
};

struct FieldType {
  FieldKind kind;
  const char* name;  ///< readable type name for error messages ("float", "list of Transform")

  // Enum: the value as a 64-bit integer.
  long long (*getEnum)(const void* field) = nullptr;
  void (*setEnum)(void* field, long long value) = nullptr;

  // ComponentRef: the target type and checked assignment (false when the component is not one).
  const TypeInfo& (*targetType)() = nullptr;
  bool (*setComponent)(void* field, Component* value) = nullptr;
  Component* (*getComponent)(const void* field) = nullptr;

  // AssetRef: the asset type and access to the path and the loaded asset.
  std::type_index (*assetType)() = nullptr;
  void (*setAsset)(void* field, const std::string& path, std::shared_ptr<Asset> asset) = nullptr;
  const std::string& (*assetPath)(const void* field) = nullptr;

  // List: the element type and the container operations.
  const FieldType* element = nullptr;
  size_t (*size)(const void* field) = nullptr;
  void (*resize)(void* field, size_t n) = nullptr;
  void* (*at)(void* field, size_t i) = nullptr;
};

template <class T>
struct FieldTypeOf;

#define SN_SIMPLE_FIELD_TYPE(CppType, Kind, Name)         \
  template <>                                             \
  struct FieldTypeOf<CppType> {                           \
    static const FieldType& Get() {                       \
      static const FieldType type{FieldKind::Kind, Name}; \
      return type;                                        \
    }                                                     \
  };

SN_SIMPLE_FIELD_TYPE(bool, Bool, "bool")
SN_SIMPLE_FIELD_TYPE(int, Int, "int")
SN_SIMPLE_FIELD_TYPE(float, Float, "float")
SN_SIMPLE_FIELD_TYPE(std::string, String, "string")
SN_SIMPLE_FIELD_TYPE(Vec2, Vector2, "vector2")
SN_SIMPLE_FIELD_TYPE(Vec3, Vector3, "vector3")
SN_SIMPLE_FIELD_TYPE(Vec4, Vector4, "vector4")
SN_SIMPLE_FIELD_TYPE(Color, Color, "color")
SN_SIMPLE_FIELD_TYPE(Quat, Rotation, "rotation")
SN_SIMPLE_FIELD_TYPE(Ref<GameObject>, ObjectRef, "object reference")
#undef SN_SIMPLE_FIELD_TYPE

template <class E>
requires std::is_enum_v<E>
struct FieldTypeOf<E> {
  static const FieldType& Get() {
    static const FieldType type = [] {
      FieldType t{FieldKind::Enum, "enum"};
      t.getEnum = [](const void* f) { return static_cast<long long>(*static_cast<const E*>(f)); };
      t.setEnum = [](void* f, long long v) { *static_cast<E*>(f) = static_cast<E>(v); };
      return t;
    }();
    return type;
  }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldTypeOf<Ref<T>> {
  static const FieldType& Get() {
    static const FieldType type = [] {
      FieldType t{FieldKind::ComponentRef, "component reference"};
      t.targetType = []() -> const TypeInfo& { return T::StaticType(); };
      t.setComponent = [](void* f, Component* c) {
        T* typed = dynamic_cast<T*>(c);
        if (c && !typed) return false;
        *static_cast<Ref<T>*>(f) = Ref<T>(typed);
        return true;
      };
      t.getComponent = [](const void* f) -> Component* {
        return static_cast<const Ref<T>*>(f)->get();
      };
      return t;
    }();
    return type;
  }
};

template <class T>
struct FieldTypeOf<AssetRef<T>> {
  static const FieldType& Get() {
    static const FieldType type = [] {
      FieldType t{FieldKind::AssetRef, "asset reference"};
      t.assetType = [] { return std::type_index(typeid(T)); };
      t.setAsset = [](void* f, const std::string& path, std::shared_ptr<Asset> asset) {
        auto& ref = *static_cast<AssetRef<T>*>(f);
        ref.path = path;
        ref.asset = std::dynamic_pointer_cast<T>(std::move(asset));
      };
      t.assetPath = [](const void* f) -> const std::string& {
        return static_cast<const AssetRef<T>*>(f)->path;
      };
      return t;
    }();
    return type;
  }
};

template <class T>
struct FieldTypeOf<std::vector<T>> {
  static const FieldType& Get() {
    static const FieldType type = [] {
      FieldType t{FieldKind::List, "list"};
      t.element = &FieldTypeOf<T>::Get();
      t.size = [](const void* f) { return static_cast<const std::vector<T>*>(f)->size(); };
      t.resize = [](void* f, size_t n) { static_cast<std::vector<T>*>(f)->resize(n); };
      t.at = [](void* f, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(f))[i]; };
      return t;
    }();
    return type;
  }
};

template <>
struct FieldTypeOf<AnimationCurve> {
  static const FieldType& Get() {
    static const FieldType type = [] {
      FieldType t{FieldKind::List, "curve"};
      t.element = &FieldTypeOf<Vec4>::Get();
      t.size = [](const void* f) { return static_cast<const AnimationCurve*>(f)->keys.size(); };
      t.resize = [](void* f, size_t n) { static_cast<AnimationCurve*>(f)->keys.resize(n); };
      t.at = [](void* f, size_t i) -> void* { return &static_cast<AnimationCurve*>(f)->keys[i]; };
      return t;
    }();
    return type;
  }
};

}  // namespace sn
