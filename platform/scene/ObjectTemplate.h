#pragma once
// ObjectTemplate: an object tree kept as data (a template file under assets/templates), from
// which Engine::Instantiate and scene files ("template": "templates/X.json") make objects.

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/scene/Asset.h"

namespace sn {

class ObjectTemplate : public Asset {
 public:
  explicit ObjectTemplate(nlohmann::json root) : root_(std::move(root)) {}
  /// The root object's description, in the scene file's object format.
  const nlohmann::json& root() const { return root_; }

 private:
  nlohmann::json root_;
};

}  // namespace sn
