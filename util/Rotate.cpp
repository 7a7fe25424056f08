/*
 * Turns the object by one frame's share per Update: a 0.5 s frame gives -30 degrees.
 */
#include "util/Rotate.h"

namespace sn {

void Rotate::Update() {
  transform().Rotate(Vec3(0, 0, kDegreesPerSecond * time().unscaledDeltaTime()));
}

}  // namespace sn
