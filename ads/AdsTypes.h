#pragma once
// Registers the advertising components.

namespace sn {
class TypeRegistry;
void RegisterAdsTypes(TypeRegistry& types);
}  // namespace sn
