#pragma once
// FieldValue: reads a field's value from JSON and writes it back, for the scene loader and the
// state dump. References and assets are written as their paths.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/scene/FieldType.h"

namespace sn {

class FieldValue {
 public:
  /// Reads a plain value (not a reference, asset or list) into `storage`.
  static bool Read(const nlohmann::json& value, const FieldType& type, void* storage,
                   std::string& error);
  /// Writes any field value, lists and references included.
  static nlohmann::json Write(const FieldType& type, void* storage);
  static bool ReadVec3(const nlohmann::json& value, Vec3& out, std::string& error);
  static nlohmann::json WriteVec3(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
};

}  // namespace sn
