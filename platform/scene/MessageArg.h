#pragma once
// The one argument a named message carries (see GameObject::SendMessage).

#include <string>
#include <variant>

#include "platform/core/Math.h"

namespace sn {

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vec3>;

}  // namespace sn
