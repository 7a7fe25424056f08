/*
 * Converts component fields between JSON and memory, steered by a FieldType that tells which C++
 * type lies behind the untyped storage pointer. Read checks the JSON's shape and range first and
 * reports a mismatch through its error text and a false result. It handles plain values only,
 * while Write covers each kind and calls itself for list elements. The numeric helpers are shared,
 * so scalars, vectors, colours and rotations obey the same float limits.
 */
#include "platform/scene/FieldValue.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/scene/Engine.h"

namespace sn {

using Json = nlohmann::json;

namespace {

// A number that fits a float: 1e300 would turn into infinity and spread through the physics.
bool ReadFiniteFloat(const Json& value, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // The check is made on the double, because converting one beyond a float's range to float is
  // undefined behaviour.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

// Accepts whole numbers from INT_MIN to INT_MAX. A number stored as floating point, such as 3.0,
// is refused rather than rounded, and out stays unchanged on failure.
bool ReadInt(const Json& value, int& out) {
  // Large unsigned values need their own test: read as int64_t, 18446744073709551615 would become
  // -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
  } else if (!value.is_number_integer() || value.get<int64_t>() < INT_MIN ||
             value.get<int64_t>() > INT_MAX) {
    return false;
  }
  out = static_cast<int>(value.get<int64_t>());
  return true;
}

// Needs an array of exactly count numbers. Elements are written as they are read, so a failure
// part way leaves the earlier ones changed: [1, 2, "x"] sets out[0] and out[1], then returns
// false.
bool ReadFloats(const Json& value, float* out, size_t count, std::string& error) {
  if (!value.is_array() || value.size() != count) {
    error = "expected a list of " + std::to_string(count) + " numbers";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    if (!ReadFiniteFloat(value[i], out[i])) {
      error = "expected a list of " + std::to_string(count) + " numbers within a float's range";
      return false;
    }
  }
  return true;
}

// Takes a hex string or a list of three or four floats, with alpha 1 when it is left out. List
// components are not limited to 0-1. The colour is assigned only after the whole value has been
// read.
bool ReadColor(const Json& value, Color& c, std::string& error) {
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is tested as well because sscanf ignores whatever follows its last conversion, so
    // "#FF8000zz" would otherwise match the six-digit form.
    const bool ok =
        (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) {
      error = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
      return false;
    }
    // Maps 0-255 onto 0-1: "#FF8000" gives 255, 128, 0 and the default alpha 255, hence about (1,
    // 0.502, 0, 1).
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  // The comma expression assigns the colour and then yields true, so c is touched only if all
  // three numbers were read.
  if (value.is_array() && value.size() == 3)
    return ReadFloats(value, f, 3, error) && (c = {f[0], f[1], f[2], 1}, true);
  // The list error from ReadFloats is replaced here, since a value of another shape could also
  // have been meant as a string or a three-number colour.
  if (!ReadFloats(value, f, 4, error)) {
    error = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]";
    return false;
  }
  c = {f[0], f[1], f[2], f[3]};
  return true;
}

std::string ObjectPath(const GameObject* o) {
  return o ? o->transform().Path() : std::string();
}

}  // namespace

// Reads into a local array first, so unlike a direct ReadFloats call it leaves out unchanged on
// failure.
bool FieldValue::ReadVec3(const Json& value, Vec3& out, std::string& error) {
  float f[3];
  if (!ReadFloats(value, f, 3, error)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

// The storage must point to a live object of the C++ type that the description was made for, as
// the casts are unchecked.
bool FieldValue::Read(const Json& value, const FieldType& type, void* storage, std::string& error) {
  const auto fail = [&](const char* expected) {
    error = std::string("expected ") + expected;
    return false;
  };
  switch (type.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return fail("true or false");
      *static_cast<bool*>(storage) = value.get<bool>();
      return true;
    case FieldKind::Int:
      if (!ReadInt(value, *static_cast<int*>(storage)))
        return fail("a whole number within an int's range");
      return true;
    case FieldKind::Float:
      if (!ReadFiniteFloat(value, *static_cast<float*>(storage)))
        return fail("a number within a float's range");
      return true;
    case FieldKind::String:
      if (!value.is_string()) return fail("a text");
      *static_cast<std::string*>(storage) = value.get<std::string>();
      return true;
    case FieldKind::Vector2:
      // ReadFloats fills the vector through a pointer to x, which relies on the members being
      // consecutive floats in x, y, z, w order.
      return ReadFloats(value, &static_cast<Vec2*>(storage)->x, 2, error);
    case FieldKind::Vector3:
      return ReadFloats(value, &static_cast<Vec3*>(storage)->x, 3, error);
    case FieldKind::Vector4:
      return ReadFloats(value, &static_cast<Vec4*>(storage)->x, 4, error);
    case FieldKind::Color:
      return ReadColor(value, *static_cast<Color*>(storage), error);
    // Rotations are given as three Euler angles in degrees and stored as a quaternion, which is
    // replaced only if all three are valid.
    case FieldKind::Rotation: {
      Vec3 euler;
      if (!ReadVec3(value, euler, error)) return false;
      *static_cast<Quat*>(storage) = math::FromEuler(euler);
      return true;
    }
    case FieldKind::Enum:
      if (!value.is_number_integer()) return fail("a whole number");
      type.setEnum(storage, value.get<long long>());
      return true;
    // References, assets and lists end here with their storage untouched.
    default:
      error = "cannot be read as a plain value";
      return false;
  }
}

// The storage is not const because a list's at function hands out mutable element pointers, but
// nothing is modified here.
Json FieldValue::Write(const FieldType& type, void* storage) {
  switch (type.kind) {
    case FieldKind::Bool:
      return *static_cast<bool*>(storage);
    case FieldKind::Int:
      return *static_cast<int*>(storage);
    case FieldKind::Float:
      return *static_cast<float*>(storage);
    case FieldKind::String:
      return *static_cast<std::string*>(storage);
    case FieldKind::Vector2: {
      const Vec2 v = *static_cast<Vec2*>(storage);
      return Json::array({v.x, v.y});
    }
    case FieldKind::Vector3:
      return WriteVec3(*static_cast<Vec3*>(storage));
    case FieldKind::Vector4: {
      const Vec4 v = *static_cast<Vec4*>(storage);
      return Json::array({v.x, v.y, v.z, v.w});
    }
    // Written as four floats whichever form was read, which ReadColor accepts again.
    case FieldKind::Color: {
      const Color c = *static_cast<Color*>(storage);
      return Json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Rotation:
      return WriteVec3(math::ToEuler(*static_cast<Quat*>(storage)));
    case FieldKind::Enum:
      return type.getEnum(storage);
    // An unset reference and one whose target has been deleted both give null, because Ref::get
    // returns nullptr for either.
    case FieldKind::ObjectRef: {
      const GameObject* o = static_cast<Ref<GameObject>*>(storage)->get();
      return o ? Json(ObjectPath(o)) : Json(nullptr);
    }
    case FieldKind::ComponentRef: {
      const Component* c = type.getComponent(storage);
      // The type name follows the path after a colon, telling apart components of different types
      // on one object.
      return c ? Json(ObjectPath(&c->gameObject()) + ":" + c->type().name()) : Json(nullptr);
    }
    case FieldKind::AssetRef: {
      const std::string& path = type.assetPath(storage);
      return path.empty() ? Json(nullptr) : Json(path);
    }
    // Also serves AnimationCurve, whose element type is Vec4: each key becomes a list of four
    // numbers. An empty list gives [] rather than null.
    case FieldKind::List: {
      Json list = Json::array();
      const size_t n = type.size(storage);
      for (size_t i = 0; i < n; ++i)
        list.push_back(Write(*type.element, type.at(storage, i)));
      return list;
    }
  }
  return nullptr;
}

}  // namespace sn
