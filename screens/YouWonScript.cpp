/*
 * Start overwrites a delay set through the described field, so the countdown begins at kShowTime.
 */
#include "screens/YouWonScript.h"

namespace sn {

void YouWonScript::Describe(TypeBuilder<YouWonScript>& t) {
  t.Field("delay", &YouWonScript::delay);
}

void YouWonScript::Start() {
  delay = kShowTime;
}

void YouWonScript::Update() {
  delay -= time().deltaTime();
  if (delay <= 0) engine().Quit(0);
}

}  // namespace sn
