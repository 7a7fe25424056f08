/*
 * Asks for an ad once, then leaves for the launch scene by timeout or by an earlier Restart.
 */
#include "screens/GameOver.h"

#include "ads/InterstitialAd.h"

namespace sn {

void GameOver::Describe(TypeBuilder<GameOver>& t) {
  t.Field("timer", &GameOver::timer).Message("Restart", &GameOver::Restart);
}

void GameOver::Start() {
  ShowInterstitialAd();
}

void GameOver::Update() {
  // The frame that brings timer to 5 only adds time; the load follows in the next Update.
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
  if (InterstitialAd* ad = InterstitialAd::FindFirst(engine())) ad->ShowAd();
}

}  // namespace sn
