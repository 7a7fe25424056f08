#include "platform/scene/Object.h"

namespace sn {

namespace {
int64_t nextRuntimeId = -1;  // identifiers for objects made at run time count down
}

Object::Object() : life_(std::make_shared<const bool>(true)), instanceId_(nextRuntimeId--) {}

Object::~Object() = default;

}  // namespace sn
