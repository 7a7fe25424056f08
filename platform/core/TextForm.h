#pragma once
// The documented text forms the log and the game print values in:
// - booleans: "True" / "False"
// - floats: the shortest text that reads back to the same float ("2.5", "0.1", "-4", "1E+20"
//   is written "1e+20")
// - vectors: "(x, y, z)" with two decimals each, e.g. "(1.00, -2.50, 0.00)"
// - engine objects: "Name (TypeName)", see Object::ToText.

#include <string>

#include "platform/core/Math.h"

namespace sn {

std::string ToText(bool v);
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(int v);
std::string ToText(Vec2 v);
std::string ToText(Vec3 v);
std::string ToText(const std::string& v);

}  // namespace sn
