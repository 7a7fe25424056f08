#pragma once
// The world utility component classes, for scene files: Billboard, Rotate, RenderersEnables,
// RemoveAll.

namespace sn {

class TypeRegistry;

void RegisterUtilTypes(TypeRegistry& types);

}  // namespace sn
