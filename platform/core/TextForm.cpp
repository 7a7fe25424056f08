/*
 * Formats values as text, with one overload for each supported type. Scalar floats use to_chars
 * for the shortest exact form, and vectors use snprintf with two fixed decimals. Vector text is
 * therefore rounded and may not read back to the same value.
 */
#include "platform/core/TextForm.h"

#include <charconv>
#include <cstdio>

namespace sn {

std::string ToText(bool v) {
  return v ? "True" : "False";
}

std::string ToText(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buf, res.ptr);
}

std::string ToText(double v) {
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string ToText(int v) {
  return std::to_string(v);
}

std::string ToText(Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x),
                static_cast<double>(v.y));
  return buf;
}

std::string ToText(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                static_cast<double>(v.y), static_cast<double>(v.z));
  return buf;
}

std::string ToText(const std::string& v) {
  return v;
}

}  // namespace sn
