/*
 * The "Play" message registered in Describe leads straight to the load.
 */
#include "screens/StartScene.h"

namespace sn {

void StartScene::Describe(TypeBuilder<StartScene>& t) {
  t.Message("Play", &StartScene::Play);
}

void StartScene::Play() {
  engine().LoadScene(kNextScene);
}

}  // namespace sn
