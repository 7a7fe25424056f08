#pragma once
// The player folder's component classes, for scene files: PlayerScript, CameraScript and
// DesktopControls.

namespace sn {

class TypeRegistry;

void RegisterPlayerTypes(TypeRegistry& types);

}  // namespace sn
