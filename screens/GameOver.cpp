#include "screens/GameOver.h"

namespace sn {

void GameOver::Describe(TypeBuilder<GameOver>& t) {
  t.Field("timer", &GameOver::timer).Message("Restart", &GameOver::Restart);
}

void GameOver::Start() {
  ShowInterstitialAd();
}

void GameOver::Update() {
  if (timer < kReturnTime) {
    timer += time().deltaTime();
  } else {
    engine().LoadScene(kLaunchScene);
  }
}

void GameOver::Restart() {
  if (timer < kEarliestRestart) return;
  engine().LoadScene(kLaunchScene);
}

void GameOver::ShowInterstitialAd() {
  const TypeInfo* adType = engine().types().Find("InterstitialAd");
  if (!adType) return;
  for (GameObject* o : engine().AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    Component* ad = o->GetComponent(*adType);
    if (ad && ad->enabled()) {
      o->SendMessage("ShowAd");
      return;
    }
  }
}

}  // namespace sn
